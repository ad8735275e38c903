#include "receive/InitDataParse.h"

#include "Ext/RVUsualMeths.h"

#include "DseInit.pb.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

InitDataParse* InitDataParse::s_running = nullptr;

InitDataParse* InitDataParse::create()
{
    return new InitDataParse();
}

InitDataParse::~InitDataParse()
{
    if (s_running == this) {
        s_running = nullptr;
    }
}

void InitDataParse::parseData(DseInit& message)
{
    s_running = this;
    m_loginDictionary = engine::Dictionary::create();
    fillLoginDictionary(message, *m_loginDictionary);
    update(0);
}

void InitDataParse::runStep(int step)
{
    RVUsualMeths::initOperationData(step, m_loginDictionary.get());
}

void InitDataParse::update(float /*dt*/)
{
    while (!m_cancelled) {
        if (m_step > kLastStep) {
            finish();
            return;
        }
        if (m_step == kFirstFramedStep) {
            engine::Director::getInstance().getScheduler().scheduleUpdate(this, 0, false);
            runStep(m_step++);
            return;
        }
        runStep(m_step++);
        if (m_step > kFirstFramedStep + 1) {
            return; // from step 42 on, one step a frame
        }
    }
}

void InitDataParse::finish()
{
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    m_loginDictionary.reset();
    if (s_running == this) {
        s_running = nullptr;
    }
    // The scheduler holds the parser through this call, so letting go of it here is safe.
    release();
}

void InitDataParse::cancelRunning()
{
    InitDataParse* parser = s_running;
    if (!parser) {
        return;
    }
    s_running = nullptr;
    parser->m_cancelled = true;
    engine::Director::getInstance().getScheduler().unscheduleAllForTarget(parser);
    // A step may be running the reset right now, inside the parser: it is let go of at the end of the frame.
    parser->autorelease();
}
