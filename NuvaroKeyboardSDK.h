#pragma once

// The version of the keyboard SDK, as a host reads it from the library it links: a number to compare, and a
// string that starts with the marker "@(#)", by which identification tools find it in a built binary. Both
// are exported with C linkage, so that a host written in C reads them as well; each is defined once, beside
// the host-facing controller (NuvaroKeyboardViewController.h).

#ifdef __cplusplus
extern "C" {
#endif

// 1.0.
extern const double NuvaroKeyboardSDKVersionNumber;
// "@(#)PROGRAM:NuvaroKeyboardSDK  PROJECT:NuvaroKeyboardSDK-1" (two spaces before "PROJECT"), ended by a NUL.
extern const unsigned char NuvaroKeyboardSDKVersionString[];

#ifdef __cplusplus
}
#endif
