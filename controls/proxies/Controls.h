#pragma once
// Every control a window can place, by its typed proxy: the one header
// windows include for their controls.

#include "controls/proxies/DTPickerProxy.h"
#include "controls/proxies/LMoveBarProxy.h"
#include "controls/proxies/QoraToolbarProxy.h"
#include "controls/proxies/XPOptionProxy.h"
#include "controls/proxies/uComboBoxProxy.h"
#include "controls/proxies/uLabelProxy.h"
#include "controls/proxies/vkEntryProxy.h"
#include "controls/proxies/vkFlagProxy.h"
#include "controls/proxies/vkImageProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "controls/proxies/vkTickProxy.h"
#include "controls/proxies/vkTypeListBoxProxy.h"
#include "controls/proxies/xpHarloTabProxy.h"
