/*
 * Displays one record of a history table as either a king entry or an event sentence, both held in
 * the same layout. init loads that layout and the portrait loader; setData can then be called
 * again and again on the same row, clearing the old portrait and handing over to showKing or
 * showEvent. Each of these shows its own node and hides the other's, so no trace of the former
 * kind remains visible. Event rows are also placed by the measured height of their text.
 */
#include "scene/world/FightInfoCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldTypes.h"
#include "model/WorldData.h"
#include "scene/world/fortress/FightInfo.h"

#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The label is anchored at its top left corner, so longer text grows downwards from this point.
const engine::Vec2 kTextPlace{-236.8F, 19.6F};
constexpr float kTextWidth = 480;
constexpr int kPortraitSize = 100;
constexpr float kLoaderSize = 73;
constexpr const char* kDefaultPortrait = "portrait044.png";
/// The sentence block sits this far below the row's measure, the second part of the event layout this far.
constexpr float kMoveOffset = 52;
constexpr float kNode2Offset = 10;
// The leading characters of a formatted time that showEvent compares to tell whether two times
// share a day.
constexpr size_t kDateLength = 10;

// The tile types for which showKing writes the period and the date lines.
bool namesKingTexts(int tileType)
{
    return tileType == WORLD_CITY_THRONE || tileType == 10 || tileType == WORLD_CITY_SMALL_NPC;
}

} // namespace

bool FightInfoCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    // Left for setData to create on first use.
    historyTextLabel = nullptr;
    if (root) {
        setContentSize(root->getContentSize());
    }
    portraitLoader = RVUserHImgNode::create();
    return true;
}

void FightInfoCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_moveNode", m_moveNode);
    bind.member("m_icon", m_icon);
    bind.member("m_timeTxt", m_timeTxt);
    bind.member("m_node1", m_node1);
    bind.member("m_node2", m_node2);
    bind.member("m_txt1", m_txt1);
    bind.member("m_txt2", m_txt2);
    bind.member("m_txt3", m_txt3);
    bind.member("m_historyNode", m_historyNode);
    bind.member("m_kingNode", m_kingNode);
}

// Keeps the pointer and not a copy, so the record must live as long as the row may use it. A null
// record only clears the portrait and ends there.
void FightInfoCell::setData(FightInfo* info, int index, int tileType)
{
    record = info;
    rowIndex = index;
    if (!historyTextLabel) {
        // Created once and reused by later calls. Only the width is fixed; the height of 0 leaves
        // it to the wrapped text, which showEvent measures.
        historyTextLabel = RVLabel::create("", 20, engine::Size(kTextWidth, 0), engine::TextHAlignment::Left,
                                           engine::TextVAlignment::Top);
        if (historyTextLabel) {
            historyTextLabel->setAnchorPoint({0, 1});
            historyTextLabel->setPosition(kTextPlace);
            if (m_moveNode) {
                m_moveNode->addChild(historyTextLabel);
            }
        }
    }
    // A reused row still holds its last portrait, and without this the pictures would pile up.
    if (m_icon) {
        m_icon->removeAllChildrenWithCleanup(true);
    }
    if (!info) {
        return;
    }
    if (info->showType == kKingRow) {
        showKing(*info, tileType);
    } else {
        showEvent(*info);
    }
}

void FightInfoCell::showKing(const FightInfo& info, int tileType)
{
    if (m_historyNode) {
        m_historyNode->setVisible(false);
    }
    if (m_kingNode) {
        m_kingNode->setVisible(true);
    }
    const std::string date = RVUsualMeths::timeStampToYMD(info.time);
    if (namesKingTexts(tileType)) {
        RegionalController* texts = RegionalController::shared();
        if (m_txt1) {
            m_txt1->setString(texts->getLangForKey1("180013", RV_ITOA(info.periodId)));
        }
        if (m_txt2) {
            m_txt2->setString(texts->getLangForKey1("180062", date));
        }
    }
    if (m_txt3) {
        // An alliance "ABC" and a king "Max" give "(ABC)Max"; without an alliance the brackets go
        // too.
        m_txt3->setString(info.allianceAbbr.empty() ? info.kingName : "(" + info.allianceAbbr + ")" + info.kingName);
    }
    // Both an empty value and "0" mean no chosen picture. Anything else is read as a number, so
    // "7" asks for picture 7.
    const std::string picture = info.kingPic.empty() || info.kingPic == "0"
                                    ? std::string(kDefaultPortrait)
                                    : RVUsualMeths::getPicByIndex(std::atoi(info.kingPic.c_str()), false) + ".png";
    if (engine::Sprite* portrait = RVReloadRes::create_sprite(picture)) {
        RVUsualMeths::setSpriteMaxSize(portrait, kPortraitSize, false);
        if (m_icon) {
            m_icon->addChild(portrait);
        }
    }
    // The local portrait is already in place, so the row has a picture even when nothing is loaded
    // from the address.
    if (RVUsualMeths::isUseSystemPic(info.kingPicVer) && portraitLoader && m_icon) {
        std::string address = RVUsualMeths::getSystemPicURL(info.kingUid, info.kingPicVer);
        portraitLoader->initPciHImgUrl2(m_icon, address, 1.0F, kLoaderSize, true, {0, 0});
    }
}

// The text must be set before its height is read, since the positions at the end follow from it.
void FightInfoCell::showEvent(const FightInfo& info)
{
    if (m_historyNode) {
        m_historyNode->setVisible(true);
    }
    if (m_kingNode) {
        m_kingNode->setVisible(false);
    }
    if (historyTextLabel) {
        historyTextLabel->setString(info.content);
    }
    if (m_node2) {
        m_node2->setVisible(true);
    }
    if (m_timeTxt) {
        const std::string today = RVUsualMeths::timeStampToDHM(WorldData::shared()->getsTimeStamp());
        const std::string day = RVUsualMeths::timeStampToDHM(info.time);
        // Both times go through the same formatter, so equal beginnings mean the same day; such a
        // row shows the hour alone, others the full text.
        const bool sameDay = today.substr(0, kDateLength) == day.substr(0, kDateLength);
        m_timeTxt->setString(sameDay ? RVUsualMeths::timeStampToHour(info.time) : day);
    }
    const float measured = historyTextLabel ? historyTextLabel->getContentSize().height : 0;
    // Adds a margin of 6, drops the fraction and keeps short texts at the minimum. A height of
    // 83.4 gives 89, if the minimum is not larger, which puts m_moveNode at 37 and m_node2 at 79.
    const float h = std::max(kMinTextHeight, std::trunc(measured + 6));
    if (m_moveNode) {
        m_moveNode->setPositionY(h - kMoveOffset);
    }
    if (m_node2) {
        m_node2->setPositionY(h - kNode2Offset);
    }
}
