// The spinner that a list shows at its centre while it waits for a page of rows.
#pragma once

#include "Ext/SafeObject.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

/// A turning "loading.png" at the centre of the list, over its rows; null when there is no list or no picture.
engine::Sprite* addListSpinner(engine::Node* list);

/// For a window that keeps its spinner: starts one on the list unless the one in `held` still stands on a list, and
/// keeps it in `held` (null when there is no list).
void showListSpinner(SafeObject<engine::Sprite>& held, engine::Node* list);

/// Stops and takes away the spinner in `held`, if any, and forgets it.
void hideListSpinner(SafeObject<engine::Sprite>& held);
