#pragma once
// How a layout binds a handler name to an event: the types the root's method must take and
// return, and the making of an event that calls that method.

#include "Application.h"
#include "Event.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <type_traits>

struct EventBinding
{
    struct Parameter
    {
        QMetaType type;
        bool byReference = false;
    };

    QMetaType event;
    QMetaType result; // void for a notification
    QList<Parameter> parameters;
    QString parameterText; // "QObject* Sender, int CardIndex", for messages
    // The event calling the root's method with that index, as a variant of the event's type.
    std::function<QVariant(QObject* root, int methodIndex)> make;

    template <class E>
    static EventBinding of(const QString& parameterText);
};

namespace EventBindingDetail {

template <class E>
struct Traits;

template <typename R, typename... Args>
struct Traits<TEvent<R(Args...)>>
{
    // A handler that returns nothing runs guarded, as every notification does. One that
    // returns a value lets an error reach its caller: no value can stand in for the one it
    // failed to give.
    static TEvent<R(Args...)> call(QObject* root, int index)
    {
        return [root = QPointer<QObject>(root), index](Args... args) -> R {
            void* argv[] = {nullptr, const_cast<void*>(static_cast<const void*>(std::addressof(args)))...};
            if constexpr (std::is_void_v<R>) {
                runGuarded([&] {
                    if (root)
                        QMetaObject::metacall(root.data(), QMetaObject::InvokeMetaMethod, index, argv);
                });
            } else {
                R result{};
                argv[0] = &result;
                if (root)
                    QMetaObject::metacall(root.data(), QMetaObject::InvokeMetaMethod, index, argv);
                return result;
            }
        };
    }

    static QList<EventBinding::Parameter> parameters()
    {
        return {EventBinding::Parameter{
            QMetaType::fromType<std::remove_cvref_t<Args>>(),
            std::is_lvalue_reference_v<Args> && !std::is_const_v<std::remove_reference_t<Args>>}...};
    }

    static QMetaType result() { return QMetaType::fromType<R>(); }
};

} // namespace EventBindingDetail

template <class E>
EventBinding EventBinding::of(const QString& parameterText)
{
    using T = EventBindingDetail::Traits<E>;
    return {QMetaType::fromType<E>(), T::result(), T::parameters(), parameterText,
            [](QObject* root, int index) { return QVariant::fromValue(T::call(root, index)); }};
}
