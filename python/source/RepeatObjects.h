#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "OutputFormat.h"

namespace mirel::python {

// The classes Repeat and Unit, and the exception RefusedRecord, in module.
void BindRepeatObjects(pybind11::module_& module);

// The repeats of an analysed record as a list of Repeat, empty regions left
// out as the command's tables leave them out. A record that the command
// refuses raises RefusedRecord (MemoryError when it ran out of memory) with
// the command's message, which where names the record in; one reported
// although much of it was cut away warns with the command's words.
pybind11::list RepeatsOf(const RecordResult& result, const std::string& where, DataType type);

}  // namespace mirel::python
