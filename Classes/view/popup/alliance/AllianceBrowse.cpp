/*
 * Supplies steps the alliance pages share: building and scaling a flag, sending a request and
 * handing a finished page to the popup manager. It keeps no state of its own; screen size, network
 * and popups are reached through singletons at each call.
 */
#include "view/popup/alliance/AllianceBrowse.h"

#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/UnionInfo.h"
#include "net/NetManager.h"
#include "view/popup/BasePopWindow.h"
#include "view/popup/alliance/UnionFlagPar.h"

#include "DceAllianceOpt.pb.h"
#include "MessageTable.h"

#include "engine/scene/Director.h"

namespace alliance_browse {

float flagScale(float screenHeight, float threshold)
{
    if (screenHeight < threshold) {
        return kFlagSmallScale;
    }
    if (screenHeight > kFlagFullHeight) {
        return kFlagLargeScale;
    }
    // A height of 994 lies halfway: 0.9 + 142 / 284 * 0.3 = 1.05. With a threshold of 982 the
    // scale jumps there from 0.9 to about 1.04, since the line still starts at 852.
    return kFlagSmallScale +
           (screenHeight - kFlagGrowFrom) / (kFlagFullHeight - kFlagGrowFrom) * (kFlagLargeScale - kFlagSmallScale);
}

engine::Node* createRowFlag(const UnionInfo& alliance)
{
    return UnionFlagPar::create(alliance.getUnionIcon());
}

engine::Node* createPageFlag(const UnionInfo& alliance, float threshold)
{
    UnionFlagPar* flag = UnionFlagPar::create(alliance.getUnionIcon());
    if (flag == nullptr) {
        return nullptr;
    }
    flag->setFlagToTopHandle();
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
    // Null is ignored, so a caller can pass the result of a create() directly.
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
