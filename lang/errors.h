// The error system's services beyond what the interpreter needs (runtime/raise.h): the
// descriptors native callers fill and launch, the Error object, and the NETERR flag.
#pragma once
#include "runtime/raise.h"
#include <stdint.h>

namespace xb {

// Descriptors for native callers (the database drivers): a new one has every field zero;
// texts are copied. Launching raises through RaiseRetryable (a null descriptor answers 1).
enum ErrorField : uint8_t {
    EDF_SEVERITY, EDF_GENCODE, EDF_OSCODE, EDF_FLAGS, EDF_TRIES, EDF_SUBCODE,
    EDF_SUBSYSTEM, EDF_DESCRIPTION, EDF_OPERATION, EDF_FILENAME,
};
ErrorDescriptor* ErrorDescriptorNew();
void ErrorDescriptorRelease(ErrorDescriptor* d);
void ErrorDescriptorSetNumber(ErrorDescriptor* d, ErrorField f, uint16_t v);
uint16_t ErrorDescriptorNumber(const ErrorDescriptor* d, ErrorField f);
void ErrorDescriptorSetText(ErrorDescriptor* d, ErrorField f, const char* text);
const char* ErrorDescriptorText(const ErrorDescriptor* d, ErrorField f);
uint16_t ErrorLaunch(ErrorDescriptor* d);

// A new, empty Error object into out (a root). Creates the class ERROR on first use.
void ErrorNew(Item* out);

// The NETERR flag (drivers set it) and the last operating-system error code.
void SetNetErr(bool v);
bool NetErr();
uint16_t LastOsError();

}  // namespace xb
