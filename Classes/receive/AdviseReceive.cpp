#include "receive/AdviseReceive.h"

#include "Ext/NotYetBuilt.h"

#include "DseAdvise.pb.h"
#include "DseAdvisePrompt.pb.h"

void AdviseReceive::handleResponse(DseAdvise& message, int)
{
    notYetBuilt("AdviseController::setData", message.adviselst_size());
}

void AdviseReceive::handleResponse(DseAdvisePrompt& message, int)
{
    notYetBuilt("AdviseController::addAdvisePrompt", message.contentid());
}
