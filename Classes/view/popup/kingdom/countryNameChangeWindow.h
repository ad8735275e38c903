// The king's rename of the kingdom with the choice of its banner: the typed name is tested as it changes, and the
// confirm button takes only a name that passes; a success writes the new name and banner into the king's record and
// the kingdom list and announces the change.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/SafeObject.h"
#include "model/OfficeDataInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/EditBox.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine
#include "Ext/GUI/RVInputFieldMultiLine.h"
class RVLabel;

/// One banner to choose: its picture and the marker of the chosen one.
class KingdomFlagCell : public engine::TableViewCell, public LayoutBinder, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "UpdateUnionLanguageItem";
    static constexpr int kTouchPriority = 0;
    static constexpr int kMarkerTag = 1;
    static constexpr int kMaxSize = 135;

    static KingdomFlagCell* create(const std::string& picture, engine::Node* node);
    bool init(const std::string& picture);
    void onEnter() override;
    void onExit() override;

    void setData(const std::string& picture);
    void setFlagID(int id, bool selected);
    int getFlagID() const { return m_flagId; }
    void headClick(engine::Ref* object);
    void changeIcon() {}
    /// Takes the banner's picture as the player's portrait; nothing calls it.
    void changeOK();

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    bool isMarked() const;
    engine::Sprite* getFlag() const { return m_langFlag; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::string m_picture;
    int m_flagId = 0;
    engine::Node* m_node = nullptr;
    SafeObject<engine::Sprite> m_langFlag;
    SafeObject<engine::Node> m_celectNode;
    SafeObject<engine::Node> m_clickNode;
    SafeObject<RVLabel> m_langText;
    bool m_touchRegistered = false;
};

class countryNameChangeWindow : public engine::Creatable<countryNameChangeWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "KingGiftName";
    static constexpr int kTouchPriority = 1;
    static constexpr int kFirstBanner = 9501;
    static constexpr int kBannerCount = 3;
    static constexpr int kMinLength = 5;
    static constexpr int kMaxLength = 12;
    /// Names shorter than this many bytes are kept as they are typed; longer ones when the keyboard closes.
    static constexpr size_t kKeptBytes = 11;

    explicit countryNameChangeWindow(OfficeDataInfo* king);
    ~countryNameChangeWindow() override;
    static countryNameChangeWindow* create(OfficeDataInfo* king);
    bool init();
    void initFlags();
    void onEnter() override;
    void onExit() override;

    static std::string getFlagTextureNameByID(int id);
    /// Whether a name passes the kingdom's name rules.
    static bool namePasses(const std::string& name);
    void inspectName(float unused);
    void inspectNamesCallBack() { inspectName(0); }
    void textInputEnd(engine::Ref* object);
    void updateFlagIDSelected(engine::Ref* object);
    void ChangesNameCallBack();
    void sureFun1();
    void sureFun2();
    void modifyNameBack(engine::Ref* object);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getSelectedBanner() const { return m_selectedBanner; }
    const std::string& getKeptName() const { return m_keptName; }
    RVInputFieldMultiLine* getNameField() const { return m_nameField; }
    engine::ControlButton* getConfirmButton() const { return m_btnCancel; }
    engine::Node* getFlagNode() const { return m_flagNode; }
    engine::Sprite* getPassSign() const { return m_nameValidSign1; }
    engine::Sprite* getFailSign() const { return m_nameValidSign2; }

private:
    void bindLayout(LayoutBindings& bind) override;

    /// The king's record, which the window reads and writes.
    SafeObject<OfficeDataInfo> m_king;
    int m_selectedBanner = 0;
    std::string m_keptName;
    SafeObject<RVInputFieldMultiLine> m_nameField;

    SafeObject<engine::Scale9Sprite> m_viewBg;
    SafeObject<engine::Node> m_closeBtn;
    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_nameInputPrompt;
    SafeObject<RVLabel> m_nameChangeMsg;
    SafeObject<RVLabel> m_labelChangeTip;
    SafeObject<engine::Sprite> m_nameValidSign1;
    SafeObject<engine::Sprite> m_nameValidSign2;
    SafeObject<engine::Node> m_flagNode;
    SafeObject<RVLabel> m_flagSelectPrompt;
    SafeObject<engine::Scale9Sprite> m_nameInputBox;
    SafeObject<engine::ControlButton> m_btnCancel;
};
