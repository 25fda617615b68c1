#pragma once
// How lookups reach the user. Sources and records show nothing themselves: they go through the
// current thread's SourceDialogs, which a background fetch replaces with its own.

#include "core/progress/Progress.h"

#include <QString>

#include <optional>

namespace orvand {

/// This base class serves the interface thread. Texts are shown as given.
class SourceDialogs {
public:
    virtual ~SourceDialogs() = default;

    static SourceDialogs& current();

    virtual bool cancelled() const { return false; }
    virtual bool showsProgress() const { return true; }
    virtual void inform(const QString& text);
    virtual bool ask(const QString& question);
    virtual void balloon(const QString& title, const QString& text);

    /// Makes `dialogs` the current ones of this thread for as long as it lives.
    class Use {
    public:
        explicit Use(SourceDialogs& dialogs);
        ~Use();
        Q_DISABLE_COPY_MOVE(Use)

    private:
        SourceDialogs* previous_;
    };
};

/// The progress display, with translated texts, unless the work is done in the background.
class SourceProgress {
public:
    explicit SourceProgress(const QString& caption = "Hämtar bilder",
                            const QString& status = "Hämtar DICOM-bilderna, vänta...");

private:
    std::optional<ProgressScope> scope_;
};

} // namespace orvand
