/*
 * Passes advice data to AdviseController: the first message whole, of a prompt just its content
 * id.
 */
#include "receive/AdviseReceive.h"

#include "controller/quest/AdviseController.h"

#include "DseAdvise.pb.h"
#include "DseAdvisePrompt.pb.h"

void AdviseReceive::handleResponse(DseAdvise& message, int)
{
    AdviseController::getInstance()->setData(message);
}

void AdviseReceive::handleResponse(DseAdvisePrompt& message, int)
{
    AdviseController::getInstance()->addAdvisePrompt(message.contentid());
}
