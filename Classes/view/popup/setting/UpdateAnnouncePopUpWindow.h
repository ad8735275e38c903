// The update announcement: the installed and the server's version, the release notes as a numbered outline in a
// scroll view, and a button to the store page while the server offers a newer version.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ScrollView.h"

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"

#include <string>

class UpdateAnnouncePopUpWindow : public engine::Creatable<UpdateAnnouncePopUpWindow, BasePopWindow> {
public:
    ~UpdateAnnouncePopUpWindow() override;
    static constexpr const char* kLayout = "UpdateAnnounceView";
    static constexpr const char* kTable = "upgradeNotice";
    static constexpr const char* kFont = "Font/RV_B.fnt";

    virtual bool init();

    /// Builds the outline of the release notes.
    void resetAnnounceContent();
    /// Adds one row's number and text with their top at y; answers the text's height.
    int addAnnounceLabel(int level, const std::string& number, const std::string& contentKey, int y);
    void dealUpdateClick(engine::Ref* sender, engine::ControlEvent event);

    engine::ScrollView* scrollView() const { return m_scrollView; }
    RVLabel* updateText() const { return m_updateText; }
    engine::ControlButton* updateButton() const { return m_updateBtn; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<engine::Scale9Sprite> m_BG;
    SafeObject<RVLabel> m_updateText;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Node> m_container;
    SafeObject<engine::ControlButton> m_updateBtn;
};
