#pragma once
// The generic builder of the command procedures. A command is a row of data: its number and
// operation, its transactions with their request and reply items, and its response codes; the
// named procedure hands its row to BuildCommand. QV_CMD_ROW defines a command's procedure from its
// row.
//
// Items are built from the last to the first and each is put in front of the list, so references
// are resolved, and their errors reported, in reverse message order. Every run starts from an
// empty transaction list and a new response-code list, so computing a command again never
// duplicates its transactions.

#include <cstdint>
#include <string>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/ItemReference.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

struct DataItemSpec {
  enum class Form { Constant, Variable, Reference };
  Form form = Form::Constant;
  std::int16_t value = 0;     // a constant's value
  std::string name;           // a variable named directly
  ItemReference reference;    // a variable reached through an array
  std::int32_t mask = 0;
  bool info = false;          // the INFO qualifier
  bool index = false;         // the INDEX qualifier (always with INFO)
};

// A constant item.
DataItemSpec Const(std::int16_t value);
// A variable item named directly.
DataItemSpec Var(std::string name, std::int32_t mask = 0);
// A variable item with INFO, or with INFO and INDEX.
DataItemSpec InfoVar(std::string name);
DataItemSpec IndexVar(std::string name);
// A variable item reached through a reference; with INFO (a reference never carries INDEX).
DataItemSpec RefVar(ItemReference reference, std::int32_t mask = 0);
DataItemSpec InfoRefVar(ItemReference reference);

struct TransactionSpec {
  std::int32_t number = 0;
  std::vector<DataItemSpec> request;
  std::vector<DataItemSpec> reply;  // the items after response_code and device_status
};

struct ResponseCodeSpec {
  std::int32_t value = 0;
  std::int32_t type = 0;
  const char* description = "";
};

struct CommandSpec {
  std::int32_t number = 0;
  std::int32_t operation = 0;
  std::vector<TransactionSpec> transactions;
  std::vector<ResponseCodeSpec> responseCodes;
};

// The whole command: number, operation, transactions, response codes. Returns Obj.
DDCommandPtr BuildCommand(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDCommandPtr& Obj,
                          const CommandSpec& spec);

// A command built by two procedures: the first half sets the number and operation and its
// transactions (it starts the command afresh) and leaves the response codes alone; the second half
// appends the remaining transactions and sets the response codes (the CommandSpec's number and
// operation are not used there) and returns Obj.
void BuildCommandFirstHalf(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDCommandPtr& Obj,
                           const CommandSpec& spec);
DDCommandPtr BuildCommandSecondHalf(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                    DDCommandPtr& Obj, const CommandSpec& spec);

}  // namespace qv

// Defines and registers CmdAttrs_<item>, which builds the command from the row given (a
// CommandSpec), kept in the procedure.
#define QV_CMD_ROW(item, ...)                                     \
  QV_CMD_ATTRS(item) {                                            \
    static const ::qv::CommandSpec spec = __VA_ARGS__;            \
    return ::qv::BuildCommand(Kernel, ComponentModel, Obj, spec); \
  }
