// Connects the features to each other and to the main window, one function and one file each.
#pragma once

namespace orvand {

class Module;
struct ModuleContext;

/// Runs the functions below; the order is in Wiring.cpp.
void wireFeatures(Module& module);

void wireArchive(Module& module);

void wirePatients(Module& module);

void wireIntake(Module& module);
void wireDicom(Module& module);

void wireEditor(Module& module);

void wireGroupings(Module& module);
void wireSeries(Module& module);

void wireVideo(Module& module);
/// Scanners, cameras, X-ray programs and Digora; after the intake and the sibling messages.
void wireScanners(Module& module);

void wireOutput(Module& module);

void wireServiceLink(Module& module);

void wireSiblingMessages(Module& module);

void wireExternalPrograms(Module& module);

void wireRegister(Module& module);

void wireReports(Module& module);

/// Shows the register modally.
void runSystemRegister(Module& module);
/// The same before there is a main window.
void runSystemRegister(ModuleContext& context);

} // namespace orvand
