#pragma once
// The one-time guide popups of the "guildPic" table: at each moment of a kind, every guide not yet shown whose two
// conditions pass opens, and the server is told so that it never shows again.

#include "DsePopup.pb.h"

#include "engine/base/Ref.h"

#include <string>

class PopupGuideControl : public engine::Ref {
public:
    /// The moments at which guides are considered.
    enum PopupGuideCheckType {
        kWindowOpened = 2,
        kHudBuilt = 3,
        kWorldEntered = 4,
        kTilePanelOpened = 5,
        kMailOpened = 6,
    };
    static constexpr int kShownRequestType = 1;

    static PopupGuideControl* getInstance();

    void check(int kind, engine::Ref* object);
    bool checkItemPass(int code, const std::string& parameter, engine::Ref* object) const;
    /// Takes the server's record of the guides shown.
    void receive(const DsePopup& message);
    void onPopupWindow(engine::Ref* object);

    const DsePopup& getGuidePopupRecord() const { return guidePopupRecord; }
    bool isGuidePopupReady() const { return guidePopupReady; }

private:
    PopupGuideControl() = default;

    DsePopup guidePopupRecord;
    bool guidePopupReady = false;
};
