// The running module as its features see it while they are wired: the context, the main window,
// the archive, and a place to keep each feature for as long as the window lives.
#pragma once

#include <QObject>

#include <memory>
#include <typeindex>
#include <vector>

namespace orvand {

class Archive;
class TOrvandMainForm;
struct ModuleContext;

class Module : public QObject {
    Q_OBJECT

public:
    explicit Module(ModuleContext& context);
    ~Module() override;

    ModuleContext& context() const { return context_; }
    TOrvandMainForm& window() const { return *window_; }
    Archive& archive() const { return *archive_; }

    /// Makes a feature and keeps it. Features end in reverse order, before the archive and the window.
    template <typename Feature, typename... Arguments>
    Feature& add(Arguments&&... arguments)
    {
        auto feature = std::make_shared<Feature>(std::forward<Arguments>(arguments)...);
        features_.emplace_back(typeid(Feature), feature);
        return *feature;
    }

    /// A feature that was added earlier; throws when there is none.
    template <typename Feature>
    Feature& feature() const
    {
        return *static_cast<Feature*>(find(typeid(Feature)));
    }

    /// False while nobody is logged in, and for a security user.
    bool mayShowPatients() const;
    bool isLoggedIn() const { return loggedIn_; }
    void setLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
    /// Unsaved changes, a running DICOM fetch or an open modal window.
    bool AnyChangesMade() const;

    /// Shows the menus, buttons and rights of the context's current user.
    void applyUser();
    /// Makes the current user read-only, or a writer again.
    void SetReadOnly(bool readOnlyState);

Q_SIGNALS:
    /// After the wiring, and whenever the user or the user's rights have changed.
    void userChanged();
    /// The module ends; both connections are still open.
    void closing();

private:
    void* find(std::type_index type) const;

    ModuleContext& context_;
    std::unique_ptr<TOrvandMainForm> window_;
    std::unique_ptr<Archive> archive_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> features_;
    bool loggedIn_ = true;
};

} // namespace orvand
