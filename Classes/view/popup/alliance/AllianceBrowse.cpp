#include "view/popup/alliance/AllianceBrowse.h"

#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/UnionInfo.h"
#include "net/NetManager.h"
#include "view/popup/BasePopWindow.h"
#if __has_include("view/popup/alliance/UnionFlagPar.h")
#include "view/popup/alliance/UnionFlagPar.h"
#define RV_HAS_FLAG_NODE 1
#else
#include "Ext/NotYetBuilt.h"
#include "engine/scene/Sprite.h"
#endif

#include "DceAllianceOpt.pb.h"
#include "MessageTable.h"

#include "engine/scene/Director.h"

namespace alliance_browse {

#ifndef RV_HAS_FLAG_NODE
constexpr int kFlagPictureTag = 444;
#endif

float flagScale(float screenHeight, float threshold)
{
    if (screenHeight < threshold) {
        return kFlagSmallScale;
    }
    if (screenHeight > kFlagFullHeight) {
        return kFlagLargeScale;
    }
    return kFlagSmallScale +
           (screenHeight - kFlagGrowFrom) / (kFlagFullHeight - kFlagGrowFrom) * (kFlagLargeScale - kFlagSmallScale);
}

namespace {

#ifdef RV_HAS_FLAG_NODE
UnionFlagPar* makeFlag(const std::string& picture)
{
    return UnionFlagPar::create(picture);
}
#else
engine::Node* makeFlag(const std::string& picture)
{
    notYetBuilt("UnionFlagPar::create", picture);
    engine::Node* flag = engine::Node::create();
    engine::Sprite* image = RVReloadRes::create_sprite(picture);
    flag->setContentSize(image->getContentSize());
    flag->addChild(image, 0, kFlagPictureTag);
    return flag;
}
#endif

} // namespace

engine::Node* createRowFlag(const UnionInfo& alliance)
{
    return makeFlag(alliance.getUnionIcon());
}

engine::Node* createPageFlag(const UnionInfo& alliance, float threshold)
{
    auto* flag = makeFlag(alliance.getUnionIcon());
    if (flag == nullptr) {
        return nullptr;
    }
#ifdef RV_HAS_FLAG_NODE
    flag->setFlagToTopHandle();
#else
    if (engine::Node* image = flag->getChildByTag(kFlagPictureTag)) {
        const engine::Size size = flag->getContentSize();
        image->setAnchorPoint({0.5F, 1.0F});
        image->setPosition({size.width / 2, size.height});
    }
#endif
    flag->setAnchorPoint({0.5F, 1.0F});
    flag->setPosition(engine::Vec2());
    flag->setScale(flagScale(engine::Director::getInstance().getWinSize().height, threshold));
    return flag;
}

void send(const DceAllianceOpt& request)
{
    NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
}

int languageNumber()
{
    return RVUsualMeths::getLanguageFlag("");
}

void showPage(BasePopWindow* page)
{
    if (page != nullptr) {
        PopupWindowManager::getInstance()->addPopupInView(page, true, false, false);
    }
}

void showDialog(BasePopWindow* dialog)
{
    if (dialog != nullptr) {
        PopupWindowManager::getInstance()->addPopupView(dialog, false, true, nullptr);
    }
}

std::string tagAndName(const UnionInfo& alliance)
{
    return "(" + alliance.abbr + ") " + alliance.name;
}

} // namespace alliance_browse
