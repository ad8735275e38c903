/*
 * Clears all four corners before the base initialisation, so a cell starts with mask 0.
 */
#include "view/fogView/flatForthCell.h"

bool flatForthCell::init()
{
    topLeft = 0;
    bottomLeft = 0;
    topRight = 0;
    bottomRight = 0;
    return engine::Node::init();
}
