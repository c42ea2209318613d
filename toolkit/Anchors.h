#pragma once
// Anchors and alignment of child widgets. Anchors are the sides whose distance to the
// parent's sides a child keeps when the parent is resized; a side pair with neither anchor
// keeps the child's centre at the same fraction of the parent's size. An aligned child sits
// against one side of its parent's contents rectangle (inside its border and bevels) at its
// full width or height, the ones aligned to
// a side taking their place in the order top, bottom, left, right, and an alClient child
// fills what they leave; its anchors then play no part.

#include "Types.h"

class QWidget;

// Records the child's place against its parent's current size as the base of later resizes.
// Left with top (the default) leaves the child where it is.
void setAnchors(QWidget* child, Setup::TAnchors anchors);
Setup::TAnchors anchorsOf(const QWidget* child);

// Places the child as its alignment says at once and whenever its parent's size, or the
// size or visibility of an aligned sibling, changes. alNone leaves it where it is.
void setAlign(QWidget* child, Setup::TAlign align);
Setup::TAlign alignOf(const QWidget* child);
