#pragma once
// CDDSiStorManager: keeps the single-storage variables of one DTM instance as one variable in its
// two component models. A variable of the offline data set whose name contains
// "KVXsingleStorage_" is single-storage; every change of it stored in either database is copied
// into the other at once. One manager per DTM instance, set on both databases; DisConnect (or the
// manager's release) lets go of both models.

#include <cstdint>
#include <memory>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class CDDWorkerDB;
class Collection;
class Variant;

class CDDSiStorManager : public Object {
public:
  CDDSiStorManager();
  ~CDDSiStorManager() override;
  CDDSiStorManager(const CDDSiStorManager&) = delete;
  CDDSiStorManager& operator=(const CDDSiStorManager&) = delete;

  // Keeps both models and their databases and takes the offline database's single-storage list.
  // Raises 91 when a model or its database is missing, 13 when a database is not a CDDWorkerDB.
  void Initialize(const IDDComponentsPtr& OfflineModel, const IDDComponentsPtr& OnlineModel);
  // Lets go of both models, both databases and the list.
  void DisConnect();
  bool IsSingleStorageObject(const DDDefinitionPtr& Definition) const;
  // Copies a stored entry into the other database: AccessMode is the model kind the change comes
  // from (not 0: online, so into the offline data set; 0: into the online model), and shows it
  // there. The sender's entry itself is left as it is.
  void Update(std::int32_t AccessMode, const DDObjectPtr& Obj);
  // Writes a variable to the device through the kernel of model 0 or 1; other modes do nothing.
  void WriteVariableValue(std::int32_t AccessMode, const DDDefinitionPtr& Definition, const Variant& Value);
  // Sets a variable's value in the offline data set; nothing when it has no such variable.
  void UploadVariableValue(const DDDefinitionPtr& Definition, const Variant& Value);
  // Reads an entry from the online (AccessMode not 0) or the offline database.
  DDObjectPtr ReadObject(std::int32_t AccessMode, const DDDefinitionPtr& Definition);

private:
  IDDComponentsPtr offlineModel_;
  std::shared_ptr<CDDWorkerDB> offlineDB_;
  IDDComponentsPtr onlineModel_;
  std::shared_ptr<CDDWorkerDB> onlineDB_;
  std::shared_ptr<Collection> singleStorage_;
};

using CDDSiStorManagerPtr = std::shared_ptr<CDDSiStorManager>;

}  // namespace qv
