#include "engine/layout/LayoutBox.h"

#include <algorithm>

namespace engine::layout {

namespace {

/// What a box takes along one axis when its parent measures it.
float extent(const Length& length, float natural)
{
    return length.kind == Length::Kind::Points ? length.value : natural;
}

/// The size along one axis inside a container whose inner size is `available`; fill counts as all of it.
float resolve(const Length& length, float available, float natural)
{
    switch (length.kind) {
    case Length::Kind::Points:
        return length.value;
    case Length::Kind::Percent:
        return length.value * available;
    case Length::Kind::Fill:
        return available;
    case Length::Kind::Auto:
        break;
    }
    return natural;
}

void measure(Box& box)
{
    float contentW = 0;
    float contentH = 0;
    for (Box& child : box.children) {
        measure(child);
        const float w = extent(child.width, child.natural.width);
        const float h = extent(child.height, child.natural.height);
        switch (box.flow) {
        case Flow::Free:
            contentW = std::max(contentW, w);
            contentH = std::max(contentH, h);
            break;
        case Flow::Row:
            contentW += w;
            contentH = std::max(contentH, h);
            break;
        case Flow::Column:
            contentW = std::max(contentW, w);
            contentH += h;
            break;
        }
    }
    if (!box.children.empty()) {
        const float gaps = box.gap * static_cast<float>(box.children.size() - 1);
        if (box.flow == Flow::Row)
            contentW += gaps;
        else if (box.flow == Flow::Column)
            contentH += gaps;
        contentW += box.pad.left + box.pad.right;
        contentH += box.pad.top + box.pad.bottom;
    }
    box.natural = Size(std::max(box.contentSize.width, contentW), std::max(box.contentSize.height, contentH));
}

float crossOrigin(Align align, float innerStart, float inner, float size, bool startIsHigh)
{
    const float slack = inner - size;
    switch (align) {
    case Align::Start:
        return startIsHigh ? innerStart + slack : innerStart;
    case Align::End:
        return startIsHigh ? innerStart : innerStart + slack;
    case Align::Center:
        break;
    }
    return innerStart + slack / 2;
}

float freeOrigin(const std::optional<Coordinate>& at, float innerStart, float inner, float size, float anchor)
{
    if (!at)
        return innerStart + (inner - size) / 2;
    return innerStart + at->fraction * inner + at->offset - anchor * size;
}

void arrange(Box& box, const Rect& frame);

void arrangeFree(Box& box, Vec2 innerOrigin, Size inner)
{
    for (Box& child : box.children) {
        const float w = resolve(child.width, inner.width, child.natural.width);
        const float h = resolve(child.height, inner.height, child.natural.height);
        const float x = freeOrigin(child.atX, innerOrigin.x, inner.width, w, child.anchor.x);
        const float y = freeOrigin(child.atY, innerOrigin.y, inner.height, h, child.anchor.y);
        arrange(child, Rect(x, y, w, h));
    }
}

void arrangeLine(Box& box, Vec2 innerOrigin, Size inner)
{
    const bool row = box.flow == Flow::Row;
    const float innerMain = row ? inner.width : inner.height;
    const float innerCross = row ? inner.height : inner.width;
    const size_t count = box.children.size();

    std::vector<float> mains(count, 0);
    float used = box.gap * static_cast<float>(count > 0 ? count - 1 : 0);
    size_t fills = 0;
    for (size_t i = 0; i < count; ++i) {
        const Box& child = box.children[i];
        const Length& main = row ? child.width : child.height;
        if (main.kind == Length::Kind::Fill) {
            ++fills;
            continue;
        }
        mains[i] = resolve(main, innerMain, row ? child.natural.width : child.natural.height);
        used += mains[i];
    }
    const float remaining = innerMain - used;
    float lead = 0;
    float spacing = box.gap;
    if (fills > 0) {
        const float share = std::max(0.0f, remaining) / static_cast<float>(fills);
        for (size_t i = 0; i < count; ++i)
            if ((row ? box.children[i].width : box.children[i].height).kind == Length::Kind::Fill)
                mains[i] = share;
    } else if (remaining > 0) {
        switch (box.justify) {
        case Justify::Start:
            break;
        case Justify::Center:
            lead = remaining / 2;
            break;
        case Justify::End:
            lead = remaining;
            break;
        case Justify::Between:
            if (count > 1)
                spacing += remaining / static_cast<float>(count - 1);
            else
                lead = remaining / 2;
            break;
        }
    }

    // Rows advance from the left edge, columns from the top edge downwards.
    float cursor = row ? innerOrigin.x + lead : innerOrigin.y + inner.height - lead;
    for (size_t i = 0; i < count; ++i) {
        Box& child = box.children[i];
        const Length& crossLength = row ? child.height : child.width;
        const float cross = resolve(crossLength, innerCross, row ? child.natural.height : child.natural.width);
        const Align align = child.selfAlign.value_or(box.align);
        if (row) {
            const float y = crossOrigin(align, innerOrigin.y, innerCross, cross, true);
            arrange(child, Rect(cursor, y, mains[i], cross));
            cursor += mains[i] + spacing;
        } else {
            const float x = crossOrigin(align, innerOrigin.x, innerCross, cross, false);
            arrange(child, Rect(x, cursor - mains[i], cross, mains[i]));
            cursor -= mains[i] + spacing;
        }
    }
}

void arrange(Box& box, const Rect& frame)
{
    box.frame = frame;
    const Vec2 innerOrigin(box.pad.left, box.pad.bottom);
    const Size inner(std::max(0.0f, frame.size.width - box.pad.left - box.pad.right),
                     std::max(0.0f, frame.size.height - box.pad.top - box.pad.bottom));
    if (box.flow == Flow::Free)
        arrangeFree(box, innerOrigin, inner);
    else
        arrangeLine(box, innerOrigin, inner);
}

} // namespace

void solve(Box& root, Size parentSize)
{
    measure(root);
    const float w = resolve(root.width, parentSize.width, root.natural.width);
    const float h = resolve(root.height, parentSize.height, root.natural.height);
    const float x = root.atX ? freeOrigin(root.atX, 0, parentSize.width, w, root.anchor.x) : 0;
    const float y = root.atY ? freeOrigin(root.atY, 0, parentSize.height, h, root.anchor.y) : 0;
    arrange(root, Rect(x, y, w, h));
}

} // namespace engine::layout
