#pragma once

#include <functional>

namespace norva::db {

class Dataset;

// The dataset's events, one handler each, as the screens bind them. A before-event refuses its
// action by throwing (SilentAbort after its own message): the dataset stays as it was. Order:
//   open    beforeOpen, afterOpen, afterScroll         close   beforeClose, afterClose
//   insert  beforeInsert, afterInsert, afterScroll     edit    beforeEdit, afterEdit
//   post    beforePost, afterPost                      cancel  beforeCancel, afterCancel
//   delete  beforeDelete, afterDelete, afterScroll     (and afterScroll after an insert's
//   cancel, a refresh or cancelled updates, and whenever the cursor moves to another record)
// A throw from afterInsert takes the new record away again: it was never fully made.
struct DatasetEvents
{
    using Handler = std::function<void(Dataset&)>;

    Handler beforeOpen, afterOpen, beforeClose, afterClose;
    Handler beforeInsert, afterInsert, beforeEdit, afterEdit;
    Handler beforePost, afterPost, beforeCancel, afterCancel;
    Handler beforeDelete, afterDelete, afterScroll;
};

} // namespace norva::db
