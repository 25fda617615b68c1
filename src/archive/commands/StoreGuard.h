#pragma once
// Runs a change in the picture store and tells the user when it does not come off.

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "records/store/StoreError.h"

namespace orvand {

/// The store's refusals speak for themselves; any other failure is put under `sentence`.
inline bool storeGuarded(const QString& sentence, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const StoreError& refusal) {
        ShowMessageText(refusal.message());
    } catch (const std::exception& error) {
        showFailure(sentence, error);
    }
    return false;
}

} // namespace orvand
