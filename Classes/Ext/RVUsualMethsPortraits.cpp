// Portrait and alliance-flag names, uploaded-portrait paths, filtered sprites and tiled window backgrounds.
#include "Ext/RVUsualMeths.h"

#include "Ext/GUI/RVFilterSprite.h"

#include "Ext/AllianceFlagNames.h"
#include "Ext/RVDevice.h"
#include "Ext/RVDigest.h"
#include "Ext/RVReloadRes.h"
#include "view/guiExt/UnreadBubble.h"

#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

#include <cmath>

namespace {

// The order is the portrait index, so entries must keep their places. The first name stands at
// both 0 and 1, which getPortraitIndexByPic relies on.
constexpr std::string_view kPortraitList = "portrait044,portrait044,portrait024,portrait026,portrait041,portrait015,"
                                           "portrait032,portrait008,portrait038,portrait012,portrait007,portrait045,"
                                           "portrait046";
constexpr std::string_view kDefaultPortrait = "portrait044";
constexpr size_t kUploadFolderLength = 6;
constexpr std::string_view kGreyFlag = "Alliance_Flag_Gre.png";

std::vector<std::string> portraits()
{
    std::vector<std::string> list;
    RVUsualMeths::splitStrByTag(std::string(kPortraitList), ",", list);
    return list;
}

// Cuts toward zero, so tile steps are never longer than the tile and no gap opens between
// neighbours.
float whole(float value)
{
    return std::trunc(value);
}

} // namespace

// Flag ids start at 1 and portrait indexes at 0, so index 0 gives an empty string in flag mode but
// the first portrait otherwise. Indexes past the end fall back to the first flag or to the default
// portrait.
std::string RVUsualMeths::getPicByIndex(int index, bool flagMode)
{
    // Widened to 64 bits so that subtracting 1 from the lowest int cannot overflow.
    const int64_t i = flagMode ? int64_t{index} - 1 : index;
    if (i < 0) {
        return {};
    }
    if (flagMode) {
        return std::string(static_cast<size_t>(i) < ALLIANCE_FLAG_NAMES.size()
                               ? ALLIANCE_FLAG_NAMES[static_cast<size_t>(i)]
                               : ALLIANCE_FLAG_NAMES[0]);
    }
    const std::vector<std::string> list = portraits();
    return static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : std::string(kDefaultPortrait);
}

// The reverse of getPicByIndex. An unknown name gives 1 in both modes, which leads back to the
// first flag or to "portrait044".
int RVUsualMeths::getPortraitIndexByPic(const std::string& name, bool flagMode)
{
    if (flagMode) {
        // A flag picture that the table lists twice maps back to the id of its last occurrence.
        int id = 1;
        for (size_t i = 0; i < ALLIANCE_FLAG_NAMES.size(); ++i) {
            if (ALLIANCE_FLAG_NAMES[i] == name) {
                id = static_cast<int>(i) + 1;
            }
        }
        return id;
    }
    const std::vector<std::string> list = portraits();
    int position = 0;
    // There is no early exit, so the last match wins: "portrait044" gives 1 although it also
    // stands at 0, and "portrait024" gives 2.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name) {
            position = static_cast<int>(i);
        }
    }
    // Position 0 remains only for an unknown name, because the name at 0 is repeated at 1.
    return position == 0 ? 1 : position;
}

// Builds a relative path from the last six characters of the uid and a digest of uid and version.
// Uid "1234567890" with version 3 gives the folder "567890" and the MD5 of "1234567890_3" as the
// file name, so a new version leads to a new file. An empty uid gives an empty path.
std::string RVUsualMeths::getSystemPicURL(const std::string& uid, int pictureVersion)
{
    if (uid.empty()) {
        return {};
    }
    // A uid of six characters or fewer is the folder as a whole; the test keeps the subtraction
    // from wrapping below zero.
    const std::string folder = uid.size() > kUploadFolderLength ? uid.substr(uid.size() - kUploadFolderLength) : uid;
    return folder + "/" + rvdigest::md5Hex(uid + "_" + std::to_string(pictureVersion)) + ".jpg";
}

void RVUsualMeths::uploadHeadImg(const std::string& id, int kind, int flag)
{
    RVDevice::onUploadPhoto(static_cast<int>(engine::String::toLong(id)), kind, flag);
}

// Null when no sprite could be made for the frame, so callers have to check before using it.
engine::Sprite* RVUsualMeths::addSpriteFilter(const std::string& frameName, const engine::Color3B& tint,
                                              float brightness, float contrast, float saturation)
{
    RVFilterSprite* sprite = RVFilterSprite::createWithSpriteFrameName(frameName);
    if (sprite) {
        sprite->setParam(tint, brightness, contrast, saturation);
    }
    return sprite;
}

// The sprite passed in is not altered: it only leads to the parent, to which a newly made flag is
// added as another child. Without a sprite or a parent nothing happens.
void RVUsualMeths::changeAlliFlagBGByRank(engine::Sprite* sprite, int rank, bool flag)
{
    if (!sprite || !sprite->getParent()) {
        return;
    }
    constexpr int kRankLeader = 5;
    constexpr int kRankOfficer = 4;
    engine::Sprite* made = nullptr;
    // In this mode only rank 5 gets the filtered flag; the other ranks share the plain one.
    if (flag) {
        made = rank == kRankLeader
                   ? addSpriteFilter(std::string(kGreyFlag), transHSBToRGB(0, 0.0F, 1.0F), 0.04F, 1.01F, 0.0F)
                   : RVReloadRes::create_sprite(kGreyFlag);
    } else if (rank == kRankOfficer) {
        made = RVReloadRes::create_sprite("Alliance_Flag_04.png");
    } else if (rank == kRankLeader) {
        made = RVReloadRes::create_sprite("Alliance_Flag_05.png");
    } else {
        // Ranks 4 and 5 have been dealt with above, so 197 serves rank 3 and any rank outside 1 to
        // 5.
        const int hue = rank == 1 ? 48 : rank == 2 ? 76 : 197;
        made = addSpriteFilter(std::string(kGreyFlag), transHSBToRGB(hue, 1.0F, 1.0F), 0.0F, 1.0F, 3.12F);
    }
    sprite->getParent()->addChild(made);
}

// Covers the area with copies of one frame, row by row from the origin, and hands the batch to the
// parent. Width and height are the far edges and not distances from the origin: from x 20 with
// width 250 the tiles span 20 to 250. Null comes back without a parent or a batch.
engine::SpriteBatchNode* RVUsualMeths::addWindowBg(engine::Node* parent, const std::string& frameName, bool fullScreen,
                                                   const engine::Vec2& origin, float width, float height)
{
    if (!parent) {
        return nullptr;
    }
    engine::SpriteFrame* frame = RVReloadRes::load_resource(frameName);
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(frame ? frame->getTexture() : nullptr);
    if (!batch) {
        return nullptr;
    }
    // Set before fullScreen replaces width and height, so the batch keeps the caller's size and
    // the window size only bounds the tiles.
    batch->setContentSize(engine::Size(width, height));
    if (fullScreen) {
        const engine::Size window = engine::Director::getInstance().getWinSize();
        width = whole(window.width);
        height = whole(window.height);
    }
    // The break below leaves only the column loop; this flag is what ends the row loop as well.
    bool tiling = true;
    for (float y = whole(origin.y); tiling && y < height;) {
        float rowHeight = 0;
        for (float x = whole(origin.x); x < width;) {
            engine::Sprite* tile = RVReloadRes::create_sprite(frameName);
            tile->setAnchorPoint({0, 0});
            const engine::Size tileSize = tile->getContentSize();
            if (tileSize.width <= 0 || tileSize.height <= 0) {
                // A frame without size cannot tile: the loops would never end. The batch still joins the parent, so
                // that the caller's batch lives as long as the window.
                tiling = false;
                break;
            }
            // A tile that would cross the far edge is moved back to end on it and overlaps its
            // neighbour. With tiles 100 wide and width 250 they stand at 0, 100 and 150.
            tile->setPosition(x + tileSize.width > width ? width - tileSize.width : x,
                              y + tileSize.height > height ? height - tileSize.height : y);
            rowHeight = whole(tileSize.height);
            // The step starts from the unshifted x, so after the moved-back tile x lies past the
            // width and the row ends.
            x = whole(x + tileSize.width);
            batch->addChild(tile);
        }
        y += rowHeight;
    }
    parent->addChild(batch);
    return batch;
}

// Stacks rows of two tiles, a normal one at origin.x and a mirrored one at second.x; both take
// their y from the origin. The height is the upper edge, as in addWindowBg.
engine::SpriteBatchNode* RVUsualMeths::addViewBgPairs(engine::Node* parent, const std::string& frameName,
                                                      const engine::Vec2& origin, const engine::Vec2& second,
                                                      float width, float height, float columnWidth)
{
    if (!parent) {
        return nullptr;
    }
    engine::SpriteFrame* frame = RVReloadRes::load_resource(frameName);
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(frame ? frame->getTexture() : nullptr);
    if (!batch) {
        return nullptr;
    }
    batch->setContentSize(engine::Size(width, height));
    for (float y = origin.y; y < height;) {
        engine::Sprite* left = RVReloadRes::create_sprite(frameName);
        engine::Sprite* right = RVReloadRes::create_sprite(frameName);
        left->setAnchorPoint({0, 0});
        right->setAnchorPoint({0, 0});
        // Mirroring around the left anchor makes the tile extend to the left, so second.x is the
        // right edge of the right column.
        right->setScaleX(-1);
        const engine::Size tileSize = left->getContentSize();
        if (tileSize.width <= 0 || tileSize.height <= 0) {
            break; // a frame without size cannot tile: the loop would never end
        }
        // A column width of 0 keeps the tile's own width. Otherwise both tiles are stretched: 120
        // over a tile of 80 gives a scale of 1.5, and -1.5 on the mirrored side to keep it
        // mirrored.
        if (columnWidth != 0) {
            left->setScaleX(columnWidth / tileSize.width);
            right->setScaleX(-(columnWidth / tileSize.width));
        }
        // The last row is moved down to end at the height and overlaps the row before it.
        const float rowY = y + tileSize.height > height ? height - tileSize.height : y;
        left->setPosition(origin.x, rowY);
        right->setPosition(second.x, rowY);
        batch->addChild(left);
        batch->addChild(right);
        y += whole(tileSize.height);
    }
    parent->addChild(batch);
    return batch;
}

void RVUsualMeths::setUnreadBubble(engine::Node* node, int count)
{
    UnreadBubble::setUnreadCount(node, count);
}
