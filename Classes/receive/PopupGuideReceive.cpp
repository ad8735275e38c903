/*
 * Hands the popup message straight on to the popup guide controller.
 */
#include "receive/PopupGuideReceive.h"

#include "controller/guide/PopupGuideControl.h"

#include "DsePopup.pb.h"

void PopupGuideReceive::handleResponse(DsePopup& message)
{
    PopupGuideControl::getInstance()->receive(message);
}
