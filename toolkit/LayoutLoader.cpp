#include "LayoutLoader.h"

#include "Application.h"
#include "CommonProperties.h"
#include "ControlProperties.h"
#include "Event.h"
#include "LayoutValues.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMainWindow>
#include <QMetaMethod>
#include <QPointer>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <vector>

namespace {

QString className(const QObject* object) { return QString::fromLatin1(object->metaObject()->className()); }

// The message of whatever a component's own code threw.
QString messageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// A property whose value names another component or a handler; filled in after all exist.
struct Deferred
{
    QPointer<QObject> object; // the holder of the property: the component or its control properties
    QMetaProperty property;
    QString what; // the property as messages name it, with the component's class
    QString name;
    int line = 0;
};

// The index of the first property a component's own classes declare: Qt's classes declare
// the ones before it (objectName, geometry, ...), which a layout does not set.
int firstOwnProperty(const QMetaObject* meta)
{
    while (meta && !QByteArray(meta->className()).startsWith('Q'))
        meta = meta->superClass();
    return meta ? meta->propertyCount() : 0;
}

// Whether the component's class publishes the toolkit property; a class that lists none
// publishes them all. Each class's list is read once: a layout sets hundreds of properties.
bool publishes(const QObject* object, const QString& name)
{
    static QHash<const QMetaObject*, std::optional<QSet<QString>>> listed;
    const QMetaObject* meta = object->metaObject();
    auto it = listed.find(meta);
    if (it == listed.end()) {
        const int index = meta->indexOfClassInfo("ToolkitProperties");
        std::optional<QSet<QString>> names;
        if (index >= 0) {
            const QStringList list = QString::fromLatin1(meta->classInfo(index).value())
                                         .split(u' ', Qt::SkipEmptyParts);
            names = QSet<QString>(list.begin(), list.end());
        }
        it = listed.insert(meta, names);
    }
    return !*it || (*it)->contains(name.section(u'.', 0, 0));
}

// The type of a method's parameter, and whether it is passed by (non-const) reference:
// signatures keep "bool&" apart from "bool", and const references are normalised away.
EventBinding::Parameter parameterOf(const QMetaMethod& method, int i)
{
    QByteArray name = method.parameterTypeName(i);
    const bool byReference = name.endsWith('&');
    if (byReference)
        name.chop(1);
    const QMetaType type = method.parameterMetaType(i);
    return {type.isValid() ? type : QMetaType::fromName(name), byReference};
}

bool fits(const QMetaMethod& method, const EventBinding& binding)
{
    if (method.returnMetaType().id() != binding.result.id() || method.parameterCount() != binding.parameters.size())
        return false;
    for (int i = 0; i < method.parameterCount(); ++i) {
        const EventBinding::Parameter p = parameterOf(method, i);
        if (p.type.id() != binding.parameters[i].type.id() || p.byReference != binding.parameters[i].byReference)
            return false;
    }
    return true;
}

QString describeMethod(const QMetaMethod& method)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(method.typeName()),
                                       QString::fromLatin1(method.methodSignature()));
}

// "QString Name(QObject* Sender, int CardIndex)"; a notification's "Name(QObject* Sender)".
QString describeHandler(const QString& name, const EventBinding& binding)
{
    const QString result = binding.result.id() == QMetaType::Void ? QString()
                                                                  : QString::fromLatin1(binding.result.name()) + u' ';
    return QStringLiteral("%1%2(%3)").arg(result, name, binding.parameterText);
}

class Builder
{
public:
    Builder(const QHash<QString, LayoutLoader::Factory>& factories, const QHash<int, EventBinding>& events,
            QObject* root, const QString& source)
        : m_factories(factories), m_events(events), m_root(root), m_source(source)
    {
    }

    void build(const LayoutObject& tree)
    {
        if (tree.className != className(m_root))
            fail(tree.line,
                 QStringLiteral("the layout is for %1, but the window is %2").arg(tree.className, className(m_root)));
        m_root->setObjectName(tree.name);
        m_names.insert(tree.name.toLower(), m_root);
        applyProperties(m_root, tree);
        for (const LayoutObject& child : tree.children)
            create(child, m_root);
        resolveReferences();
        bindHandlers();
        runLoaded(tree);
        applyTabOrders();
    }

    // Undoes the build after a fault: children go before their parents.
    void deleteCreated()
    {
        for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
            delete it->object.data();
        m_created.clear();
    }

private:
    [[noreturn]] void fail(int line, const QString& fault) const { failLayout(m_source, line, fault); }

    void create(const LayoutObject& node, QObject* parent)
    {
        const auto factory = m_factories.find(node.className);
        if (factory == m_factories.end())
            fail(node.line, QStringLiteral("unknown class '%1'").arg(node.className));
        if (m_names.contains(node.name.toLower()))
            fail(node.line, QStringLiteral("duplicate component name '%1'").arg(node.name));
        QObject* object = nullptr;
        try {
            object = (*factory)(parent, m_root);
        } catch (...) {
            fail(node.line,
                 QStringLiteral("cannot create '%1': %2").arg(node.name, messageOf(std::current_exception())));
        }
        if (!object)
            fail(node.line, QStringLiteral("cannot create '%1'").arg(node.name));
        m_created.push_back({object, parent, &node});
        object->setObjectName(node.name);
        m_names.insert(node.name.toLower(), object);
        applyProperties(object, node);
        for (const LayoutObject& child : node.children)
            create(child, object);
    }

    void applyProperties(QObject* object, const LayoutObject& node)
    {
        for (const LayoutProperty& p : node.properties) {
            try {
                applyProperty(object, p);
            } catch (const LayoutFault& fault) {
                fail(p.line, fault.message);
            }
        }
    }

    void applyProperty(QObject* object, const LayoutProperty& p)
    {
        const QString what = describeProperty(object, p.name);
        const auto unknown = [&] {
            return LayoutFault{QStringLiteral("unknown property '%1' of %2").arg(p.name, className(object))};
        };
        const QMetaObject* meta = object->metaObject();
        if (const int index = meta->indexOfProperty(p.name.toLatin1()); index >= firstOwnProperty(meta))
            return applyDeclared(object, meta->property(index), what, p);
        if (!p.name.front().isUpper() || !publishes(object, p.name))
            throw unknown();
        // Kept as given, like Tag; the focus chain is built from it once all components exist.
        if (p.name == u"TabOrder" && object->isWidgetType()) {
            object->setProperty("TabOrder", intValue(p.value, what));
            return;
        }
        if (applyCommonProperty(object, p.name, p.value, what))
            return;
        auto* control = qobject_cast<QWidget*>(object);
        const QMetaObject& extra = TControlProperties::staticMetaObject;
        const int index = extra.indexOfProperty(p.name.toLatin1());
        if (!control || index < 0)
            throw unknown();
        applyDeclared(TControlProperties::of(control), extra.property(index), what, p);
    }

    void applyDeclared(QObject* holder, const QMetaProperty& property, const QString& what, const LayoutProperty& p)
    {
        const QMetaType type = property.metaType();
        const bool isEvent = m_events.contains(type.id());
        if (isEvent || type.flags().testFlag(QMetaType::PointerToQObject)) {
            if (p.value.kind != LayoutValue::Name)
                throw LayoutFault{
                    QStringLiteral("%1 takes %2, not %3")
                        .arg(what, isEvent ? QStringLiteral("a handler name") : QStringLiteral("a component name"),
                             describeKind(p.value.kind))};
            (isEvent ? m_handlers : m_references).push_back({holder, property, what, p.value.text, p.line});
            return;
        }
        write(holder, property, what, propertyValue(property, p.value, what), p.line);
    }

    // Setters of components may refuse a value by throwing (a corrupt picture, say).
    void write(QObject* holder, const QMetaProperty& property, const QString& what, const QVariant& value, int line)
    {
        if (!property.isWritable())
            fail(line, QStringLiteral("%1 cannot be set").arg(what));
        bool written = false;
        try {
            written = property.write(holder, value);
        } catch (...) {
            fail(line, QStringLiteral("setting %1 failed: %2").arg(what, messageOf(std::current_exception())));
        }
        if (!written)
            fail(line, QStringLiteral("setting %1 failed").arg(what));
    }

    void resolveReferences()
    {
        for (const Deferred& d : m_references) {
            QObject* target = m_names.value(d.name.toLower());
            if (!target)
                fail(d.line, QStringLiteral("unknown component '%1' for %2").arg(d.name, d.what));
            const QMetaObject* wanted = d.property.metaType().metaObject();
            if (!wanted || !target->metaObject()->inherits(wanted))
                fail(d.line, QStringLiteral("'%1' is a %2, but %3 takes a %4")
                                 .arg(d.name, className(target), d.what,
                                      wanted ? QString::fromLatin1(wanted->className()) : QStringLiteral("?")));
            write(d.object, d.property, d.what, QVariant(d.property.metaType(), &target), d.line);
        }
    }

    // Each handler is the root's slot of that name whose parameters and result are the
    // event's; a name the root lacks, or a slot of another shape, is refused.
    void bindHandlers()
    {
        for (const Deferred& d : m_handlers) {
            const EventBinding& binding = m_events[d.property.metaType().id()];
            write(d.object, d.property, d.what, binding.make(m_root, handlerIndex(d, binding)), d.line);
        }
    }

    int handlerIndex(const Deferred& d, const EventBinding& binding) const
    {
        const QMetaObject* meta = m_root->metaObject();
        const QByteArray name = d.name.toLatin1();
        QString other;
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.name() != name || method.methodType() == QMetaMethod::Signal
                || method.methodType() == QMetaMethod::Constructor)
                continue;
            if (fits(method, binding))
                return i;
            if (other.isEmpty())
                other = describeMethod(method);
        }
        if (other.isEmpty())
            fail(d.line, QStringLiteral("unknown handler '%1' for %2: %3 has no slot %4")
                             .arg(d.name, d.what, className(m_root), describeHandler(d.name, binding)));
        fail(d.line, QStringLiteral("handler '%1' for %2 does not fit: %3 has %4, but the event calls %5")
                         .arg(d.name, d.what, className(m_root), other, describeHandler(d.name, binding)));
    }

    // Components finish their loading in creation order; the root last, when all are done.
    void runLoaded(const LayoutObject& rootSpec)
    {
        for (const Created& c : m_created)
            if (c.object)
                runLoaded(c.object, c.node->line);
        runLoaded(m_root, rootSpec.line);
    }

    void runLoaded(QObject* object, int line)
    {
        const int index = object->metaObject()->indexOfMethod("loaded()");
        if (index < 0)
            return;
        try {
            object->metaObject()->method(index).invoke(object, Qt::DirectConnection);
        } catch (...) {
            fail(line, QStringLiteral("'%1' failed to finish loading: %2")
                           .arg(object->objectName(), messageOf(std::current_exception())));
        }
    }

    // The focus chain visits the components depth first; the children of each parent in
    // ascending TabOrder, then those without one, each group in creation order.
    void applyTabOrders()
    {
        std::vector<QWidget*> chain;
        appendFocusOrder(m_root, chain);
        for (std::size_t i = 1; i < chain.size(); ++i)
            QWidget::setTabOrder(chain[i - 1], chain[i]);
    }

    void appendFocusOrder(const QObject* parent, std::vector<QWidget*>& chain) const
    {
        std::vector<QWidget*> children;
        for (const Created& c : m_created)
            if (c.layoutParent == parent && c.object && c.object->isWidgetType())
                children.push_back(static_cast<QWidget*>(c.object.data()));
        std::stable_sort(children.begin(), children.end(),
                         [](const QWidget* a, const QWidget* b) { return tabOrderOf(a) < tabOrderOf(b); });
        for (QWidget* w : children) {
            if (w->focusPolicy() & Qt::TabFocus)
                chain.push_back(w);
            appendFocusOrder(w, chain);
        }
    }

    static int tabOrderOf(const QWidget* w)
    {
        const QVariant order = w->property("TabOrder");
        return order.isValid() ? order.toInt() : std::numeric_limits<int>::max();
    }

    struct Created
    {
        QPointer<QObject> object;
        const QObject* layoutParent;
        const LayoutObject* node;
    };

    const QHash<QString, LayoutLoader::Factory>& m_factories;
    const QHash<int, EventBinding>& m_events;
    QObject* m_root;
    const QString& m_source;
    std::vector<Created> m_created;
    QHash<QString, QObject*> m_names; // lower-cased: component names ignore case
    std::vector<Deferred> m_references;
    std::vector<Deferred> m_handlers;
};

} // namespace

LayoutLoader::LayoutLoader()
{
    registerEvent<TNotifyEvent>("QObject* Sender");
    registerEvent<TMouseEvent>("QObject* Sender, Setup::TMouseButton Button, Setup::TShiftState Shift, int X, int Y");
    registerEvent<TMouseMoveEvent>("QObject* Sender, Setup::TShiftState Shift, int X, int Y");
    registerEvent<TCanResizeEvent>("QObject* Sender, int& NewWidth, int& NewHeight, bool& Resize");
    registerEvent<TConstrainedResizeEvent>(
        "QObject* Sender, int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight");
}

void LayoutLoader::registerClass(const QString& name, Factory factory) { m_factories.insert(name, std::move(factory)); }

void LayoutLoader::registerEvent(EventBinding binding)
{
    // Registered by name too, so the types of a handler's signature can be looked up.
    for (const EventBinding::Parameter& p : std::as_const(binding.parameters))
        p.type.id();
    const int id = binding.event.id();
    m_events.insert(id, std::move(binding));
}

void LayoutLoader::load(QObject* root, const QString& text, const QString& source) const
{
    const LayoutObject tree = parseLayout(text, source);
    Builder builder(m_factories, m_events, root, source);
    try {
        builder.build(tree);
    } catch (...) {
        builder.deleteCreated();
        throw;
    }
}

void LayoutLoader::loadFile(QObject* root, const QString& path) const
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(file.readAll());
    if (decode.hasError())
        throw LayoutError(QStringLiteral("%1 is not valid UTF-8").arg(name).toStdString());
    load(root, text, name);
}

QWidget* LayoutLoader::containerOf(QObject* parent)
{
    if (auto* window = qobject_cast<QMainWindow*>(parent); window && window->centralWidget())
        return window->centralWidget();
    if (auto* widget = qobject_cast<QWidget*>(parent))
        return widget;
    throw std::runtime_error(
        QStringLiteral("a control cannot be placed inside %1").arg(className(parent)).toStdString());
}
