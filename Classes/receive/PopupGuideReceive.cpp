#include "receive/PopupGuideReceive.h"

#include "Ext/NotYetBuilt.h"

#include "DsePopup.pb.h"

void PopupGuideReceive::handleResponse(DsePopup& message)
{
    notYetBuilt("PopupGuideControl::receive", message.type(), message.data());
}
