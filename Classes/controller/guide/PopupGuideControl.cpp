/*
 * Decides which rows of the guide table open as popups when a moment of a given kind arrives. The
 * server's record of shown guides must come in through receive before check does anything. From
 * then on check walks the rows, skips those whose flag is set, tests both conditions with
 * checkItemPass, opens a window and reports the row's id. The singleton also listens for the popup
 * notice, so a window coming into view starts a check of its own.
 */
#include "controller/guide/PopupGuideControl.h"

#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVUsualMeths.h"
#include "controller/guide/InstructController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "controller/world/WorldTypes.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/alliance/UnionInfoPopupWindow.h"
#include "view/popup/challenge/ChallengeWindow.h"
#include "view/popup/fight/FightWindow.h"
#include "view/popup/guide/PopupGuideWindow.h"
#include "view/popup/troops/ProductionSoldiersWindow.h"

#include "DcePopup.pb.h"
#include "MessageTable.h"
#include "scene/world/GlobalPlatScene.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kViewIn = "popup_view_in";

// Codes that a row's two trigger columns select in checkItemPass. A code without a case there
// fails, so a row that carries one does not open.
enum Condition {
    kOnWorldMap = -1,
    kAlways = 0,
    kBeforeLoginStep = 1,
    kTopWindow = 2,
    kPlayedLongerThan = 3,
    kKingEventNotRunning = 4,
    kAlwaysToo = 5,
    kAlwaysAsWell = 6,
};

constexpr const char* kFightWindow = "FightWindow";

long long numberOf(const std::string& text)
{
    return engine::String::toLong(text);
}

template <class W>
bool isA(BasePopWindow* window)
{
    // A null window gives false, and a class derived from W counts as a match.
    return dynamic_cast<W*>(window) != nullptr;
}

/// The windows that condition 2 can name; the fight window also compares the object's number.
struct NamedWindow {
    std::string_view name;
    bool (*matches)(BasePopWindow* window);
};

constexpr std::array<NamedWindow, 4> kNamedWindows = {{
    {"ChallengeWindow", &isA<ChallengeWindow>},
    {"ProductionSoldiersWindow", &isA<ProductionSoldiersWindow>},
    {"UnionInfoPopupWindow", &isA<UnionInfoPopupWindow>},
    {kFightWindow, &isA<FightWindow>},
}};

/// Whether a window is open and the one on top is of the named class; any other name never is.
bool topWindowIs(const std::string& name)
{
    if (PopupWindowManager::getInstance()->getCurrViewCount() == 0) {
        return false;
    }
    BasePopWindow* top = PopupWindowManager::getInstance()->getCurrentPopupView();
    for (const NamedWindow& window : kNamedWindows) {
        if (window.name == name) {
            return top && window.matches(top);
        }
    }
    return false;
}

} // namespace

PopupGuideControl* PopupGuideControl::getInstance()
{
    // The lambda runs once, on the first call, so the observer is registered a single time. Popup
    // notices sent before that first call do not reach this object.
    static PopupGuideControl* instance = [] {
        auto* made = new PopupGuideControl();
        RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
            made, &PopupGuideControl::onPopupWindow, kViewIn);
        return made;
    }();
    return instance;
}

void PopupGuideControl::onPopupWindow(engine::Ref*)
{
    // No object is passed, so a FightWindow condition, which needs a number to compare, cannot
    // pass from here; it takes a direct call to check with an Integer.
    check(kWindowOpened, nullptr);
}

void PopupGuideControl::receive(const DsePopup& message)
{
    guidePopupRecord = message;
    // Stays set once the first record is in. Before that check returns early, because it cannot
    // yet tell which guides were already shown.
    guidePopupReady = true;
}

bool PopupGuideControl::checkItemPass(int code, const std::string& parameter, engine::Ref* object) const
{
    switch (code) {
    case kOnWorldMap:
        return GlobalPlatScene::isCurrentLayer();
    case kAlways:
    case kAlwaysToo:
    case kAlwaysAsWell:
        return true;
    case kBeforeLoginStep:
        // Compared as numbers and strictly: a parameter of 9 passes against login step 10, while
        // equal steps fail.
        return numberOf(parameter) < numberOf(InstructController::share()->getLoginStep());
    case kTopWindow: {
        std::vector<std::string> parts;
        // The parameter reads as a name, optionally followed by a bar and a number that matters
        // for FightWindow alone. With "FightWindow|12" the object must be an Integer holding 12; a
        // missing number or another object fails.
        RVUsualMeths::splitStrByTag(parameter, "|", parts);
        const std::string name = parts.empty() ? std::string() : parts[0];
        if (!topWindowIs(name)) {
            return false;
        }
        if (name != kFightWindow) {
            return true;
        }
        const auto* number = dynamic_cast<const engine::Integer*>(object);
        return number && parts.size() > 1 && number->getValue() == numberOf(parts[1]);
    }
    case kPlayedLongerThan: {
        const WorldData* world = WorldData::shared();
        // Subtracting in unsigned 32 bits keeps the difference right even if the clock passes the
        // 32-bit limit between the two times. World time 1000 and registration 400 give 600, which
        // passes a parameter of 599 but not 600.
        const auto played =
            static_cast<uint32_t>(world->getWorldTime()) - static_cast<uint32_t>(world->playerInfo.registTime);
        return played > static_cast<uint32_t>(numberOf(parameter));
    }
    case kKingEventNotRunning:
        return WorldNewManager::getInstance()->getKingMovementStateByTypeHandle(WORLD_ACT_KING_WAR) !=
               +WORLD_ACT_STATE::kNotRunning;
    default:
        return false;
    }
}

void PopupGuideControl::check(int kind, engine::Ref* object)
{
    // A call that comes too early is dropped, not queued, so the guides wait for a later call of a
    // matching kind.
    if (!guidePopupReady || InstructController::share()->isInEmpiral() || !WorldData::shared()->isMainUiCreated) {
        return;
    }
    engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey("guildPic");
    if (!table) {
        return;
    }
    for (const auto& entry : *table) {
        auto* row = dynamic_cast<engine::Dictionary*>(entry.value.get());
        if (!row) {
            continue;
        }
        const std::string first = dict_read::text(row, "trigger1");
        const std::string second = dict_read::text(row, "trigger2");
        const std::string kindText = std::to_string(kind);
        // One matching trigger is enough to consider the row, and the same numbers then serve as
        // condition codes. For kind 2, a row with triggers 2 and 0 and "ChallengeWindow" as first
        // parameter opens if that window is on top, since code 0 passes regardless.
        if (first != kindText && second != kindText) {
            continue;
        }
        const int id = dict_read::integer(row, "id");
        // The check is the shared flag reader's, which takes the id modulo 256: an id from 256 to 287 reads the bit of
        // that id less 256, where the popup record's own wording has every id from 32 on unseen. The table's ids are
        // 0 to 31.
        if (RVUsualMeths::getFlagAtInt32(guidePopupRecord.data(), id)) {
            continue;
        }
        const bool passes =
            checkItemPass(static_cast<int>(numberOf(first)), dict_read::text(row, "trigger_para1"), object) &&
            checkItemPass(static_cast<int>(numberOf(second)), dict_read::text(row, "trigger_para2"), object);
        if (!passes) {
            continue;
        }
        if (PopupGuideWindow* window = PopupGuideWindow::create(row, true)) {
            PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
        }
        // The index sent is the same id that was used to read the flag above, so both sides must
        // number the guides alike.
        DcePopup shown;
        shown.set_type(kShownRequestType);
        shown.set_index(id);
        NetManager::getInstance()->SendMessage(kMessageId<DcePopup>, shown, true);
    }
}
