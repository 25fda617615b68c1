#pragma once
// The system register's list of caregiver types. Every change is saved at once.

#include "admin/register/RegisterPage.h"

namespace orvand {

class ListPage;

class CaregiverTypesPage : public RegisterPage {
public:
    explicit CaregiverTypesPage(RegisterSession& session);

    void load() override;

private:
    /// `typed` is offered in place of the type's description.
    std::optional<QString> askDescription(const QString& caption, const QString& prompt,
                                          const std::optional<Row>& type, std::optional<QString> typed = {});
    void add();
    void rename(const Row& type);
    void remove(const Row& type);

    ListPage* list_;
};

} // namespace orvand
