#pragma once
// Small helpers every component uses: exact class tests, the numeric Tag, lookup by name.

#include <QObject>
#include <QVariant>
#include <typeinfo>

// True when the object's dynamic type is exactly T; a derived class does not count, even one
// without Q_OBJECT, whose meta-object would still bear its base's name.
template <typename T>
bool isExactly(const QObject* object)
{
    return object && typeid(*object) == typeid(T);
}

// The first direct child of `parent` that is a T, or nullptr: the helper objects the toolkit
// hangs on a widget (one of each kind) are found this way, with or without Q_OBJECT.
template <typename T>
T* childOfType(const QObject* parent)
{
    for (QObject* child : parent->children())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

// The Tag every component carries; 0 until set.
inline int tagOf(const QObject* object) { return object ? object->property("Tag").toInt() : 0; }
inline void setTag(QObject* object, int tag) { object->setProperty("Tag", tag); }

// The owner's component of that name (any descendant), compared without regard to case, or
// nullptr.
QObject* findComponent(const QObject* owner, const QString& name);
