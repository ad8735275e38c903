// A window whose list area holds an embedded web view, for help pages shown inside the game.
#pragma once

#include "Ext/GUI/WapView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/scene/Scale9Sprite.h"

class HelpView : public engine::Creatable<HelpView, BasePopWindow> {
public:
    static constexpr const char* kLayout = "BuildMoreInfoView";

    virtual bool init();

    WapView* getWebView() const { return m_webView.getObject(); }
    engine::Node* getInfoList() const { return m_infoList.getObject(); }

    /// How much the list area grows when the background goes from one height to another, in whole points.
    static int growthOf(float before, float after) { return static_cast<int>(after) - static_cast<int>(before); }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<WapView> m_webView;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Node> m_infoList;
};
