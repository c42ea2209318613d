#pragma once
// A button's one click handler, which a later call replaces (as a page swaps a channel
// button between starting and stopping). The handler runs guarded, with the button as Sender.

#include "Event.h"

class QAbstractButton;

void setButtonClickHandler(QAbstractButton* button, const TNotifyEvent& handler);
