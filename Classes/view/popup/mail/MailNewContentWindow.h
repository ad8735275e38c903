// The content page of one mail of the record-based mailbox, one class per mail kind on the common content layout,
// and the factory that picks the class by the kind.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ScrollView.h"

#include <string_view>

class MailNewContentWindow : public BasePopWindow, public engine::ScrollViewDelegate {
public:
    static constexpr std::string_view kLayout = "MailNewContentWindow";
    static constexpr int kShowType = 5;

    virtual bool init(int mailId);
    /// Fills the page of the kind from the mail.
    virtual void loadContent(int mailId) = 0;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return false; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void scrollViewDidZoom(engine::ScrollView* view) override {}
};

// The kinds show the common layout and nothing of the mail of their own.

/// The page of system mails and system notes.
class MailContentWindowSystem : public engine::Creatable<MailContentWindowSystem, MailNewContentWindow> {
public:
    ~MailContentWindowSystem() override;
    void loadContent(int mailId) override {}
};

/// The page of monster reports.
class MailContentWindowMonster : public engine::Creatable<MailContentWindowMonster, MailNewContentWindow> {
public:
    ~MailContentWindowMonster() override;
    void loadContent(int mailId) override {}
};

/// The page of camp reports.
class MailContentWindowCamp : public engine::Creatable<MailContentWindowCamp, MailNewContentWindow> {
public:
    ~MailContentWindowCamp() override;
    void loadContent(int mailId) override {}
};

/// The page of gathering reports.
class MailNewContentWindowFarm : public engine::Creatable<MailNewContentWindowFarm, MailNewContentWindow> {
public:
    ~MailNewContentWindowFarm() override;
    void loadContent(int mailId) override {}
};

/// The page of battle reports.
class MailContentWindowBattle : public engine::Creatable<MailContentWindowBattle, MailNewContentWindow> {
public:
    ~MailContentWindowBattle() override;
    void loadContent(int mailId) override {}
};

/// The page of scout reports.
class MailContentWindowDetecting : public engine::Creatable<MailContentWindowDetecting, MailNewContentWindow> {
public:
    ~MailContentWindowDetecting() override;
    void loadContent(int mailId) override {}
};

/// The page of notices of being scouted.
class MailContentWindowDetected : public engine::Creatable<MailContentWindowDetected, MailNewContentWindow> {
public:
    ~MailContentWindowDetected() override;
    void loadContent(int mailId) override {}
};

/// The page of trade reports.
class MailContentWindowTrade : public engine::Creatable<MailContentWindowTrade, MailNewContentWindow> {
public:
    ~MailContentWindowTrade() override;
    void loadContent(int mailId) override {}
};

class MailContentWindowCreator {
public:
    /// The new window of the mail kind's class, or null for a kind without one (0, 1 and every unknown kind).
    static MailNewContentWindow* createMailContentWindow(int kind, int mailId);
};
