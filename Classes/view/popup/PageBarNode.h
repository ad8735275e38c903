// A paging control: first, previous, next and last buttons and a "page N" label, kept between a minimum and a
// maximum page, with one callback on every press.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"
#include "engine/widgets/ControlButton.h"

#include "engine/scene/Node.h"

#include <functional>
#include <string>

class PageBarNode : public engine::Creatable<PageBarNode, engine::Node>, public LayoutBinder {
public:
    ~PageBarNode() override;
    void onEnter() override { engine::Node::onEnter(); }
    void onExit() override { engine::Node::onExit(); }
    /// Loads the named layout into the node.
    virtual bool init(const std::string& layoutName, int minPage, int maxPage);

    /// Neither clamps nor shows the current page again.
    void setMinAndMax(int minPage, int maxPage);
    /// The method of the target runs after every press, also when the page stays; the target is not retained.
    template <class T>
    void setCallback(T* target, void (T::*method)())
    {
        m_target = target;
        m_callback = target && method ? std::function<void()>([target, method] { (target->*method)(); })
                                      : std::function<void()>();
    }
    int getCurrpage() const { return m_currPage; }
    /// Clamps the page (the minimum wins over the maximum) and shows it.
    void setCurrPage(int page);

    void onBtnFirstClickHandler();
    void onBtnPrevClickHandler();
    void onBtnNextClickHandler();
    void onBtnLastClickHandler();

private:
    void bindLayout(LayoutBindings& bind) override;
    void callback();

    SafeObject<RVLabel> m_numTxt;
    SafeObject<engine::ControlButton> m_btnFirst;
    SafeObject<engine::ControlButton> m_btnPrev;
    SafeObject<engine::ControlButton> m_btnNext;
    SafeObject<engine::ControlButton> m_btnLast;
    std::string m_layoutName;
    engine::Ref* m_target = nullptr;
    std::function<void()> m_callback;
    int m_minPage = 0;
    int m_maxPage = 0;
    int m_currPage = 1;
};
