#include "Component.h"

QObject* findComponent(const QObject* owner, const QString& name)
{
    const auto components = owner->findChildren<QObject*>();
    for (QObject* component : components)
        if (component->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    return nullptr;
}
