#pragma once
// The typing helps of the patient and caregiver cards. Each follows its switch in the context.

#include <QString>

class QLineEdit;

namespace orvand {

struct ModuleContext;

void addFirstLetterCapital(const ModuleContext& context, QLineEdit* edit);
void addTextCompletion(const ModuleContext& context, QLineEdit* edit, const QString& table,
                       const QString& column);

} // namespace orvand
