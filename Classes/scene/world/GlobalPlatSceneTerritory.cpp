// Territories: alliance borders of single tiles, their labels, the removal of an alliance area and the palace's
// refresh.
#include "scene/world/GlobalPlatScene.h"

#include "controller/world/WorldNewManager.h"
#include "model/WorldCityInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/DynamicTilePlat.h"

#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVReloadRes.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <fmt/format.h>

namespace {
/// The territory grid's row width: the tile map's columns.
constexpr int64_t kTerritoryRow = 751;
constexpr float kMarginX = 256;
constexpr float kMarginY = 144;
constexpr int kPalaceX = 501;
constexpr int kPalaceY = 1000;

// Puts the tag in round brackets before the name: tag "AB" and name "North" give "(AB)North".
// Without a tag the name stands alone, so no empty brackets appear.
std::string areaText(const TerritoryInfo& area)
{
    if (area.areaTag.empty()) {
        return area.areaName;
    }
    return fmt::format("{}{}{}{}", "(", area.areaTag, ")", area.areaName);
}
} // namespace

// Takes away the lines between neighbouring tiles of one owner. The letter of such a side is
// swapped for another (l to z, r to y, t to s, b to x), which drawBorder does not look for. For
// tile 1000 the neighbours are 999, 1001, 249 and 1751. The change is written into the cached code
// and is not turned back here, so a second call finds nothing left to swap for those sides.
void GlobalPlatScene::onHideSameBoard(uint32_t index)
{
    WorldCityInfo& centre = tileCache[index];
    std::string& code = centre.territory.borderCode;
    if (code.empty()) {
        return;
    }
    const std::pair<int64_t, std::pair<char, char>> sides[] = {
        {-1, {'l', 'z'}}, {1, {'r', 'y'}}, {-kTerritoryRow, {'t', 's'}}, {kTerritoryRow, {'b', 'x'}}};
    for (const auto& [offset, letters] : sides) {
        const int64_t neighbour = static_cast<int64_t>(index) + offset;
        // Offsets that lead to 0 or below are not looked up, because the cast to an unsigned index
        // would wrap to a huge number. Such a neighbour counts as having no owner.
        const auto found = neighbour > 0 ? tileCache.find(static_cast<uint32_t>(neighbour)) : tileCache.end();
        const std::string owner = found == tileCache.end() ? std::string() : found->second.territory.areaOwner;
        if (owner != centre.territory.areaOwner) {
            continue;
        }
        if (const size_t at = code.find(letters.first); at != std::string::npos) {
            code[at] = letters.second;
        }
    }
}

// The code is a number, an underscore and edge letters: "1_lt" asks for a label and for the edges
// l and t. `tile` has to be the entry that `tileCache` holds under its own `cityIndex`, since
// onHideSameBoard rewrites the cached code and this method then reads it through `area`.
void GlobalPlatScene::drawBorder(WorldCityInfo& tile)
{
    TerritoryInfo& area = tile.territory;
    if (area.borderCode.empty()) {
        return;
    }
    const uint32_t index = tile.cityIndex;
    const bool own = area.areaOwner == WorldData::shared()->playerInfo.getAllianceId();
    onHideSameBoard(index);
    const size_t split = area.borderCode.find('_');
    const int labelFlag = std::atoi(area.borderCode.substr(0, split).c_str());
    // Without an underscore the whole code is read as the label number, and "o" matches none of
    // the four edge letters, so no line is drawn.
    const std::string edges = split == std::string::npos ? "o" : area.borderCode.substr(split + 1);
    const char* picture = own ? "allianceLine_blue.png" : "allianceLine_red.png";
    const engine::Vec2 p = tileMapPoint(index);
    engine::Sprite* holder = nullptr;
    for (const char edge : {'l', 'r', 't', 'b'}) {
        if (edges.find(edge) == std::string::npos) {
            continue;
        }
        // The holder is made at the first edge that is left, so a tile without lines adds no node.
        // Its tag is the tile index, by which updateAAreaInfo finds it and removes the lines
        // together with it.
        if (!holder) {
            holder = RVReloadRes::create_sprite(picture);
            holder->setContentSize({0, 0});
            holder->setTag(static_cast<int>(index));
            areaBatch->addChild(holder);
        }
        engine::Sprite* line = RVReloadRes::create_sprite(picture);
        line->setPosition(p);
        line->setOpacity(own ? 125 : 175);
        // One picture serves four edges by mirroring: t is drawn as it is, l is flipped across, r
        // is flipped upside down and b is flipped both ways.
        line->setScaleX(edge == 'l' || edge == 'b' ? -1 : 1);
        line->setScaleY(edge == 'r' || edge == 'b' ? -1 : 1);
        holder->addChild(line);
    }
    if (labelFlag == 1) {
        RVLabelTTF* label = RVLabelTTF::create(areaText(area), 20);
        label->setColor(own ? engine::Color3B(138, 181, 177) : engine::Color3B(227, 158, 158));
        label->setPosition(p + engine::Vec2(0, -72));
        label->setTag(static_cast<int>(index));
        // A new label stays hidden until doShowEreaLb(true) has judged its place.
        label->setVisible(false);
        areaLabelLayer->addChild(label);
    }
}

// With `show` set, a label is visible while it lies on screen or within 256 points beside it and
// 144 above or below. In a window 1000 wide that is x from -256 to 1256. Places are judged at the
// time of the call, so it has to run again after the map has moved.
void GlobalPlatScene::doShowEreaLb(bool show)
{
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const auto nearScreen = [&win](const engine::Node* node) {
        const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        return at.x >= -kMarginX && at.x <= win.width + kMarginX && at.y >= -kMarginY && at.y <= win.height + kMarginY;
    };
    for (engine::Node* child : areaLabelLayer->getChildren()) {
        if (!show) {
            child->setVisible(false);
            continue;
        }
        if (child->getChildren().empty()) {
            child->setVisible(nearScreen(child));
            continue;
        }
        // An alliance area's labels sit in a group node at the map's origin: each label is judged by its own place.
        // Judged by the group's place, every area's labels would show only while the map's origin is on screen.
        bool any = false;
        for (engine::Node* label : child->getChildren()) {
            label->setVisible(nearScreen(label));
            any = any || label->isVisible();
        }
        child->setVisible(any);
    }
}

// Clears a square of `range` tiles a side around `index`, both the records and the nodes drawn for
// them. An odd range is centred: 3 covers -1 to +1. An even range has no middle tile and reaches
// one further to the low side: 4 covers -2 to +1.
void GlobalPlatScene::updateAAreaInfo(uint32_t index, int range)
{
    const engine::Vec2 centre = WorldNewManager::getCityPosByCityIndex(index);
    const int half = range / 2;
    const int last = range % 2 != 0 ? half : half - 1;
    for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + last; ++x) {
        for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + last; ++y) {
            const uint32_t at = WorldNewManager::getCityIndexByCityPos({static_cast<float>(x), static_cast<float>(y)});
            // Index 0 stands for no tile here, so its record is left alone.
            if (at == 0) {
                continue;
            }
            TerritoryInfo& area = tileCache[at].territory;
            area.borderCode.clear();
            area.inArea = false;
            area.areaBuilt = false;
            area.areaOwner.clear();
            area.areaMarked = false;
            // Labels and border holders are found by the tile index that drawBorder gave them as
            // their tag, so the tag must stay the same in both places.
            if (engine::Node* label = areaLabelLayer->getChildByTag(static_cast<int>(at))) {
                label->removeAllChildren();
                label->removeFromParent();
            }
            if (engine::Node* border = areaBatch->getChildByTag(static_cast<int>(at))) {
                border->removeFromParent();
            }
        }
    }
}

// Asks the viewed kingdom for the area around the palace tile (501, 1000). Unlike
// requestSourceKingdom it sends no timestamp and leaves `lastRequestStamp` as it was.
void GlobalPlatScene::updatePalaceInfo()
{
    DceWorldOpt request;
    request.set_type(WorldOp::LoadArea);
    request.set_gridid(static_cast<int32_t>(WorldNewManager::getCityIndexByCityPos({kPalaceX, kPalaceY})));
    request.set_serverid(WorldData::shared()->playerInfo.viewServerId);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}
