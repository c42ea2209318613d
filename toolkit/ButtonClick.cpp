#include "ButtonClick.h"

#include "Application.h"
#include "Component.h"

#include <QAbstractButton>

namespace {

// The one click handler of a button, kept in a child of the button.
class ClickBinding : public QObject
{
public:
    explicit ClickBinding(QAbstractButton* button) : QObject(button)
    {
        connect(button, &QAbstractButton::clicked, this, [this, button] { runGuarded([&] { handler(button); }); });
    }

    static ClickBinding* of(QAbstractButton* button)
    {
        ClickBinding* binding = childOfType<ClickBinding>(button);
        return binding ? binding : new ClickBinding(button);
    }

    TNotifyEvent handler;
};

} // namespace

void setButtonClickHandler(QAbstractButton* button, const TNotifyEvent& handler)
{
    ClickBinding::of(button)->handler = handler;
}
