// The settings dialog fills in the rest; the effects switch is an inline static in the header.
#include "ui/SettingPanel.h"
