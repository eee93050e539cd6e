/*
 * Defines the single working copy of the wizard's update options.
 */
#include "app/wizard/nldm_fwupd_wizard_options.h"

NLDM_FwUpdOptions g_wizardOptions;
