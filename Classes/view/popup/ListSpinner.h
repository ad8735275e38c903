// The spinner that a list shows at its centre while it waits for a page of rows.
#pragma once

namespace engine {
class Node;
class Sprite;
} // namespace engine

/// A turning "loading.png" at the centre of the list, over its rows; null when there is no list or no picture.
engine::Sprite* addListSpinner(engine::Node* list);
