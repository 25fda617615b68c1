// A change made from an earlier version of a picture. What its maker changed is written and what others
// have changed since is kept; where both changed one thing, the whole change is refused.
#pragma once

#include "records/store/StoreRequests.h"

namespace orvand {

/// Gives `change` the present value of everything that its maker left as loaded. Throws StoreError when
/// another workstation has changed, since `loaded`, something that the change changes too. The picture
/// and its annotations count as one thing, since the thumbnail shows them together.
void mergeWithPresent(PictureChange& change, const PictureVersion& loaded, const PictureVersion& present,
                      bool changesPicture);
/// The same for a video's filing and recording device.
void mergeWithPresent(Filing& filing, QString& device, const StoredVideo& loaded, const StoredVideo& present);

} // namespace orvand
