/*
 * Holds the version constants; the header's `extern` declarations give these `const` objects
 * external linkage.
 */
#include "NuvaroKeyboardSDK.h"

extern "C" {

const double NuvaroKeyboardSDKVersionNumber = 1.0;
const unsigned char NuvaroKeyboardSDKVersionString[] =
        "@(#)PROGRAM:NuvaroKeyboardSDK  PROJECT:NuvaroKeyboardSDK-1";

}  // extern "C"
