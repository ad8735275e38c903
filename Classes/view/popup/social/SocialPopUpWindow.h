// The community links page: the game's pages on social services, a fan community for Korean players and the
// publisher's forum, each a row with an icon, a description and a button that opens the address.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/base/Array.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <string>
#include <vector>

/// One link.
class SocialBtnsCell : public engine::TableViewCell, public LayoutBinder {
public:
    static constexpr const char* kLayout = "SocialBtnCell";
    static constexpr int kIconSize = 60;
    /// The link of the Korean fan community, which has a fixed text of its own.
    static constexpr int kKoreanLink = 4;
    static constexpr int kVkLink = 3;

    static SocialBtnsCell* create();
    bool init();
    void setCellData(int link);
    /// Opens the row's address; the page stays open.
    void dealGoClick(engine::Ref* sender, engine::ControlEvent event);

    int link() const { return m_link; }
    /// The address of a link, the icon the row shows for it in a language, and its description there.
    static std::string addressOf(int link);
    static std::string iconOf(int link, const std::string& language);
    static std::string descriptionOf(int link, const std::string& language);

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    int m_link = -1;
    SafeObject<engine::Node> m_icon;
    SafeObject<RVLabel> m_descTxt;
    SafeObject<engine::ControlButton> m_goBtn;
};

class SocialPopUpWindow : public engine::Creatable<SocialPopUpWindow, BasePopWindow>,
                          public engine::TableViewDataSource,
                          public DefaultTableViewDelegate {
public:
    static constexpr const char* kLayout = "SocialView";
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 110;

    SocialPopUpWindow();
    ~SocialPopUpWindow() override;
    bool init();
    void onEnter() override;

    /// The friends list the platform side may post; nothing uses it.
    void testSocial(engine::Ref* /*object*/) {}

    /// The links a language and a publishing channel see, in row order.
    static std::vector<int> linksFor(const std::string& language, const std::string& channel);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned index) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned index) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}
    void tableCellWillRecycle(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

    engine::TableView* table() const { return m_table; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<engine::Scale9Sprite> m_background;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::TableView> m_table;
    SafeObject<engine::Array> m_links;
};
