#pragma once
// The stamps and ready-made texts of the demo clinic's editor.

namespace orvand {

class Connection;

void addDemoAnnotationLibrary(Connection& db);

} // namespace orvand
