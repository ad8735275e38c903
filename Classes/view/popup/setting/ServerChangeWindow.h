// A service page that points the client at another game server by hand: address, port, zone and game user id, a
// "change" button that writes them as the login memory, the stored login memory, and a grid of the servers that the
// server-list service names, whose buttons fill the form. All its texts are fixed English.
#pragma once

#include "Ext/GUI/RVLabel.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/EditBox.h"

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/ControlButton.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/io/HttpClient.h"
#include "engine/widgets/TableView.h"

#include <array>
#include <string>
#include <vector>

/// One server of the list.
class ServerGroup : public engine::Ref {
public:
    /// Reads "name", "zone", "ip" and "port"; an empty port is -1.
    explicit ServerGroup(const engine::Dictionary* group);

    std::string name;
    std::string zone;
    std::string address;
    int32_t port = -1;
};

class ServerChangeWindow : public engine::Creatable<ServerChangeWindow, BasePopWindow>,
                           public engine::TableViewDataSource,
                           public engine::TableViewDelegate {
public:
    ~ServerChangeWindow() override;
    static constexpr const char* kLayout = "ChangeSeverView";
    static constexpr int kTouchPriority = 2;
    static constexpr int kButtonPriority = 5;
    static constexpr unsigned kColumns = 3;
    static constexpr float kButtonRowHeight = 70;
    /// A touch that travels this far up or down is a scroll, not a tap.
    static constexpr float kScrollSlack = 10;

    virtual bool init();
    void onEnter() override;

    /// Asks the server-list service.
    void setData();
    void onRequestList(engine::HttpClient* client, engine::HttpResponse* response);
    void buttonCreate(int index, engine::Dictionary* group);
    void showTableView();
    /// Names the server of the stored address.
    void setNowServer();
    void onChangeClick(engine::Ref* sender, engine::ControlEvent event);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;

    const std::vector<engine::RefPtr<ServerGroup>>& groups() const { return m_groups; }
    const std::vector<SafeObject<engine::ControlButton>>& buttons() const { return m_buttons; }
    int selected() const { return m_selected; }
    engine::EditBox* editBox(size_t row) const { return m_edits.at(row); }
    RVLabel* statusLine(size_t line) const { return m_status.at(line); }
    engine::Node* listNode() const { return m_listNode; }
    engine::TableView* table() const { return m_table; }

    /// The form's rows, top to bottom.
    enum Row : size_t { kAddress, kPort, kZone, kGameUid, kRows };
    /// The status lines, top to bottom.
    enum Line : size_t { kCurrentServer, kStoredAddress, kStoredPort, kStoredZone, kStoredGameUid, kLines };

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    void buildForm(float top, float width);

    std::string m_address;
    std::string m_zone;
    int32_t m_port = 0;
    std::string m_gameUid;
    std::vector<engine::RefPtr<ServerGroup>> m_groups;
    std::vector<SafeObject<engine::ControlButton>> m_buttons;
    int m_selected = -1;
    SafeObject<engine::TableView> m_table;
    std::array<SafeObject<RVLabel>, kRows> m_rowLabels;
    std::array<SafeObject<engine::EditBox>, kRows> m_edits;
    SafeObject<engine::ControlButton> m_changeBtn;
    std::array<SafeObject<RVLabel>, kLines> m_status;
    SafeObject<engine::Scale9Sprite> m_BG;
    SafeObject<engine::Node> m_container;
    SafeObject<engine::Node> m_listNode;
    engine::Vec2 m_touchBegan;
    float m_top = 0;
};
