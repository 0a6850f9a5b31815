/*
 * Registers the component with no fields or operations to expose.
 */
#include "meta/rewards/TopPanel.h"

TK_REGISTER_COMPONENT(TopPanel) {}
