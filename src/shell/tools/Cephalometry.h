// Starting the suite's cephalometric program for a patient.
#pragma once

namespace orvand {

class SiblingLink;
struct ModuleContext;

/// Brings the running program to the front, or starts it.
void openCephalometricProgram(const ModuleContext& context, SiblingLink& link, int patientNr);

} // namespace orvand
