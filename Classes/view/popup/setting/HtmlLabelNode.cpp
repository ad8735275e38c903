/*
 * Wraps text to a fixed width and lays underlines and touch areas over its links. setText drives
 * it: splitLines cuts the text into two parallel lists, source lines that keep the link mark-up
 * and display lines meant for the screen. showLabel stacks one label per display line, then
 * showHtmlLabelLine searches the source lines for links and measures where their text lies. An
 * index means the same line in both lists and is also the label's tag, so each cut has to add to
 * both. A tap on a touch area hands the link's address to MainManagerController.
 */
#include "view/popup/setting/HtmlLabelNode.h"

#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/RV_UTF8Utils.h"
#include "controller/main/MainManagerController.h"

#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/text/LabelTTF.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// The byte counts below must stay equal to the lengths of their strings, because they are used to
// step over the tags: 9 for the opening, 2 for the address end, 4 for the closing tag.
constexpr const char* kLinkOpening = "<a href=\"";
constexpr std::size_t kLinkOpeningBytes = 9;
constexpr const char* kAddressEnd = "\">";
constexpr std::size_t kAddressEndBytes = 2;
constexpr const char* kLinkClosing = "</a>";
constexpr std::size_t kLinkClosingBytes = 4;
const engine::Color3B kTextColor(56, 8, 0);

/// Removes the first closing tag from a display line, where it holds one.
void removeFirstClosing(std::string& line)
{
    std::size_t at = line.find(kLinkClosing);
    if (at != std::string::npos) {
        line.erase(at, kLinkClosingBytes);
    }
}

// Needed after a link: there splitLines appends the character after the current one, so a line
// break is already in the display text when the loop reaches it.
void dropTrailingBreak(std::string& line)
{
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
}

} // namespace

// ---- the touch area over a span ----

bool HtmlBGTouchLayer::init(const engine::Size& size, const std::string& address)
{
    if (!engine::Layer::init()) {
        return false;
    }
    m_address = address;
    m_width = size.width;
    m_height = size.height;
    setAnchorPoint(engine::Vec2(0, 0));
    setContentSize(size);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    // Touches also reach what lies below, such as the scroll view the text sits in.
    setSwallowsTouches(false);
    return true;
}

void HtmlBGTouchLayer::onEnter()
{
    engine::Layer::onEnter();
    setTouchEnabled(true);
}

void HtmlBGTouchLayer::onExit()
{
    setTouchEnabled(false);
    engine::Layer::onExit();
}

// Only a touch that starts inside the area is claimed; its start point is kept for the tap test in
// onTouchEnded.
bool HtmlBGTouchLayer::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!isNodeContainTouch(this, touch)) {
        return false;
    }
    m_startX = touch->getLocation().x;
    m_startY = touch->getLocation().y;
    return true;
}

void HtmlBGTouchLayer::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    engine::Vec2 at = touch->getLocation();
    // Keeps a drag, such as scrolling the text, from opening the link. The axes are tested
    // separately and the limit itself still counts: a move of (10, 10) is a tap, (11, 0) is not.
    if (std::fabs(at.x - m_startX) > kTapTolerance || std::fabs(at.y - m_startY) > kTapTolerance) {
        return;
    }
    if (!isNodeContainTouch(this, touch) || m_address.empty()) {
        return;
    }
    // The address comes from the text, which may come from a peer: only web pages are opened.
    if (!isOpenableAddress(m_address)) {
        return;
    }
    MainManagerController::getInstance()->goBackToUrl(m_address);
}

bool HtmlBGTouchLayer::isOpenableAddress(const std::string& address)
{
    auto startsWith = [&address](std::string_view scheme) {
        if (address.size() <= scheme.size()) {
            return false;
        }
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) {
                return false;
            }
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// ---- the label ----

bool HtmlLabelNode::init(const std::string& text, int fontSize, float width)
{
    if (!engine::Layer::init()) {
        return false;
    }
    m_text = text;
    m_fontSize = fontSize;
    m_width = width;
    setAnchorPoint(engine::Vec2(0, 0));
    m_container = engine::Node::create();
    addChild(m_container.getObject());
    setContentSize(engine::Size(m_width, 0));
    return true;
}

// Used for measuring as well as for display, so measured widths fit the drawn text. The
// bottom-left anchor is what showLabel and addUnderLine count on when they place things by y.
engine::LabelTTF* HtmlLabelNode::makeLabel(const std::string& text) const
{
    engine::LabelTTF* label =
        engine::LabelTTF::create(text, RVUsualMeths::getDefFontNameByLanguage(""), static_cast<float>(m_fontSize));
    label->setAnchorPoint(engine::Vec2(0, 0));
    label->setColor(kTextColor);
    return label;
}

engine::Size HtmlLabelNode::getLabelDimension(const char* text) const
{
    std::string value = text ? text : "";
    if (value.empty() || value == "\n") {
        engine::Size size = makeLabel("sample")->getContentSize();
        size.width = 0;
        return size;
    }
    return makeLabel(value)->getContentSize();
}

void HtmlLabelNode::setText(const std::string& text)
{
    m_text = text;
    m_container->removeAllChildren();
    m_container->setPositionY(0);
    // splitLines only appends, so both lists must be emptied first. The labels, underlines and
    // touch areas of the former text went with the container's children.
    m_sourceLines.clear();
    m_displayLines.clear();
    splitLines();
    showLabel();
}

// Grows a prefix of the remaining text one character at a time and cuts a line at a break or when
// the measured width exceeds m_width. After a cut, rest loses the used part and i restarts.
// Positions passed to UTF8SubStr count characters, while find and size count bytes.
void HtmlLabelNode::splitLines()
{
    engine::LabelTTF* measure = makeLabel("sample");
    std::string rest = m_text;
    int length = RV_UTF8Utils::getStrLen(rest);
    bool inLink = false;
    std::size_t addressEnd = std::string::npos;
    std::size_t closing = std::string::npos;
    std::string shown;
    for (int i = 1; i <= length; ++i) {
        std::string prefix = RV_UTF8Utils::UTF8SubStr(rest, 0, i);
        std::string c = RV_UTF8Utils::UTF8SubStr(rest, i - 1, 1);
        if (c == "\n") {
            m_sourceLines.push_back(RV_UTF8Utils::UTF8SubStr(rest, 0, i - 1));
            // Still set when a link was wrapped onto this line: its closing tag was then copied as
            // plain text and has to come out of the display.
            if (closing != std::string::npos) {
                removeFirstClosing(shown);
                closing = std::string::npos;
            }
            dropTrailingBreak(shown);
            m_displayLines.push_back(shown);
            rest = RV_UTF8Utils::UTF8SubStr(rest, i, length - i);
            length = RV_UTF8Utils::getStrLen(rest);
            shown.clear();
            inLink = false;
            i = 0;
            continue;
        }
        if (c == "<" && !inLink) {
            // The "<" is a single byte, so it starts at the prefix's last byte even after
            // multi-byte characters.
            std::size_t at = prefix.size() - 1;
            if (rest.compare(at, kLinkOpeningBytes, kLinkOpening) == 0) {
                std::size_t opening = rest.find(kLinkOpening);
                std::size_t end = rest.find(kAddressEnd);
                std::size_t close = rest.find(kLinkClosing);
                // Only a complete link in order is taken; anything else is shown as typed.
                if (opening != std::string::npos && end != std::string::npos && close != std::string::npos &&
                    opening < end && end < close) {
                    addressEnd = end;
                    closing = close;
                    inLink = true;
                    shown = RV_UTF8Utils::UTF8SubStr(rest, 0, i - 1);
                }
            }
        }
        // In x<a href="u">go</a>! the address end is at byte 11 and the closing tag at 15.
        // Prefixes of 13 and 14 bytes append "g" and "o", 15 to 18 append nothing, and 19 appends
        // "!" and clears closing, which gives "xgo!".
        if (inLink) {
            // The link's text and what follows its closing tag; none of the mark-up.
            std::size_t bytes = prefix.size();
            if (addressEnd != std::string::npos && addressEnd + 1 < bytes &&
                (closing == std::string::npos || bytes < closing)) {
                shown += RV_UTF8Utils::UTF8SubStr(rest, i, 1);
            } else if (closing == std::string::npos || bytes > closing + 3) {
                shown += RV_UTF8Utils::UTF8SubStr(rest, i, 1);
                closing = std::string::npos;
            }
        } else {
            shown = prefix;
        }
        measure->setString(shown);
        if (measure->getContentSize().width > m_width) {
            // Outside a link the character that overflowed starts the next line; inside one the display runs a
            // character ahead of the source.
            int next = inLink ? i : i - 1;
            // Cutting off zero characters would leave rest unchanged and the loop would never end.
            if (next == 0) {
                // One character alone is wider than the line: it takes the line by itself.
                next = 1;
                m_sourceLines.push_back(prefix);
                m_displayLines.push_back(shown);
            } else {
                m_sourceLines.push_back(prefix);
                m_displayLines.push_back(RV_UTF8Utils::UTF8SubStr(shown, 0, RV_UTF8Utils::getStrLen(shown) - 1));
            }
            // The next line starts as plain text, but closing stays set, which is how the end of
            // that line knows to remove a leftover closing tag.
            inLink = false;
            rest = RV_UTF8Utils::UTF8SubStr(rest, next, length - next);
            length = RV_UTF8Utils::getStrLen(rest);
            shown.clear();
            i = 0;
        }
    }
    // The last line has no break to end it. A text that ends in a break leaves rest empty, so no
    // extra blank line appears.
    if (!rest.empty()) {
        m_sourceLines.push_back(rest);
        if (closing != std::string::npos) {
            removeFirstClosing(shown);
        }
        m_displayLines.push_back(shown);
    }
}

// Adds to the container without clearing it, so it relies on setText having removed the former
// children.
void HtmlLabelNode::showLabel()
{
    float y = 0;
    for (std::size_t k = 0; k < m_displayLines.size(); ++k) {
        engine::LabelTTF* label = makeLabel(m_displayLines[k]);
        m_container->addChild(label, 0, static_cast<int>(k));
        y -= label->getContentSize().height;
        label->setPositionY(y);
    }
    // Labels are stacked downwards from 0 and the container is then lifted by the total. Three
    // lines of height 20 sit at -20, -40 and -60; lifted by 60, their bottoms are at 40, 20 and 0.
    m_container->setPositionY(-y);
    m_totalHeight = -y;
    setContentSize(engine::Size(m_width, m_totalHeight));
    showHtmlLabelLine();
}

void HtmlLabelNode::showHtmlLabelLine()
{
    float lineHeight = makeLabel("sample")->getContentSize().height;
    auto widthOf = [this](const std::string& line, std::size_t from, std::size_t to) {
        if (to <= from) {
            return 0.0f;
        }
        return getLabelDimension(line.substr(from, to - from).c_str()).width;
    };
    const int count = static_cast<int>(m_sourceLines.size());
    for (int k = 0; k < count; ++k) {
        m_currentAddress.clear();
        const std::string& line = m_sourceLines[k];
        std::size_t opening = line.find(kLinkOpening);
        std::size_t addressEnd = line.find(kAddressEnd);
        if (opening == std::string::npos || addressEnd == std::string::npos || opening >= addressEnd) {
            continue;
        }
        std::size_t closing = line.find(kLinkClosing, opening + 1);
        // The link starts where the text before its tag ends; the mark-up takes no room on screen
        // and is left out of both widths.
        float x = widthOf(line, 0, opening);
        std::size_t addressFrom = opening + kLinkOpeningBytes;
        m_currentAddress = addressEnd > addressFrom ? line.substr(addressFrom, addressEnd - addressFrom) : "";
        if (closing != std::string::npos) {
            addUnderLine(k, x, widthOf(line, addressEnd + kAddressEndBytes, closing), lineHeight);
            continue;
        }
        // The link goes on in the following lines, up to the line that closes it.
        addUnderLine(k, x, m_width - x, lineHeight);
        // m_currentAddress is not touched in this loop, so each piece of a wrapped link opens the
        // same address. Lines without the closing tag are covered over the full width.
        for (int j = k + 1; j < count; ++j) {
            std::size_t end = m_sourceLines[j].find(kLinkClosing);
            if (end == std::string::npos) {
                addUnderLine(j, 0, m_width, lineHeight);
                continue;
            }
            addUnderLine(j, 0, widthOf(m_sourceLines[j], 0, end), lineHeight);
            // A link that starts after the closing tag on that line is looked at too.
            k = j - 1;
            break;
        }
    }
}

// Expects showLabel to have tagged the labels with their line index and m_currentAddress to be
// set. y is the label's bottom edge: the underline is centred on it and the touch area rises from
// it by one line height. Without the underline image the link can still be tapped.
void HtmlLabelNode::addUnderLine(int line, float x, float width, float height)
{
    engine::Node* label = m_container->getChildByTag(line);
    float y = label ? label->getPositionY() : 0;
    engine::Scale9Sprite* underline = RVReloadRes::create_scale_9sprite(kUnderlineImage);
    if (underline) {
        underline->setAnchorPoint(engine::Vec2(0, 0.5f));
        underline->setContentSize(engine::Size(width, underline->getContentSize().height));
        underline->setPosition(engine::Vec2(x, y));
        m_container->addChild(underline);
    }
    HtmlBGTouchLayer* touch = HtmlBGTouchLayer::create(engine::Size(width, height), m_currentAddress);
    touch->setPosition(engine::Vec2(x, y));
    m_container->addChild(touch);
}
