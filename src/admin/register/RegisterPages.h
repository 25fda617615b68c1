#pragma once
// The table of the system register's pages: where each stands in the tree and who may see it.

#include <QStringList>

#include <functional>
#include <vector>

namespace orvand {

class RegisterPage;
struct RegisterSession;

enum class Audience {
    /// Restricted users see the parts marked with allowForRestrictedUsers().
    Everybody,
    /// System and security users.
    Administrators,
    /// Security users, and system users for as long as the site has no security user.
    Security,
};

struct PageEntry {
    /// The page's object name.
    QString name;
    /// The captions from the top of the tree down to the page.
    QStringList path;
    Audience audience;
    std::function<RegisterPage*(RegisterSession&)> make;
    std::function<bool(const RegisterSession&)> isAvailable = {};
};

/// In the order of the tree.
std::vector<PageEntry> registerPages();

} // namespace orvand
