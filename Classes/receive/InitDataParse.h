// Takes the login snapshot in: builds the login dictionary, then feeds it to the numbered intake steps, 0 to 41 at
// once and 42 to 46 one per frame. The parser owns itself and lets go of itself after the last step.
#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

class DseInit;

class InitDataParse : public engine::Ref {
public:
    /// The step from which the intake runs one step a frame, and the last step.
    static constexpr int kFirstFramedStep = 41;
    static constexpr int kLastStep = 46;

    /// A new parser holding its own one reference, in no autorelease pool.
    static InitDataParse* create();

    /// Builds the login dictionary from the snapshot, then runs the intake's first pass.
    void parseData(DseInit& message);
    /// Runs the next step or steps; the time is not read.
    virtual void update(float dt);

    /// The session reset: a parser still taking a snapshot in runs no further step and goes away.
    static void cancelRunning();
    /// The parser whose intake has not finished, if any.
    static InitDataParse* getRunning() { return s_running; }

    int getStep() const { return m_step; }
    engine::Dictionary* getLoginDictionary() const { return m_loginDictionary.get(); }

private:
    InitDataParse() = default;
    ~InitDataParse() override;

    /// Fills the login dictionary from the snapshot.
    static void fillLoginDictionary(const DseInit& message, engine::Dictionary& dictionary);
    void runStep(int step);
    void finish();

    int m_step = 0;
    engine::RefPtr<engine::Dictionary> m_loginDictionary;
    bool m_cancelled = false;

    static InitDataParse* s_running;
};
