#pragma once
// The database framework in one include: data sets, fields, definitions,
// data sources and links, and the reference in-memory data set.

#include "platform/db/Aggregates.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DBTypes.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/db/ExprParser.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/MaskUtils.h"
#include "platform/db/RefDataSet.h"
