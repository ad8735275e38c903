/*
 * Builds a shop goods record from its table row, entirely in the member initialiser list. Some
 * keys differ in spelling or case from their members, such as "shopItemID", "ishot" and "buyLV",
 * so renaming a member must leave its key alone.
 */
#include "model/ShopCellLiteData.h"

#include "engine/base/Dictionary.h"
#include "model/DictRead.h"

ShopCellLiteData::ShopCellLiteData(const engine::Dictionary* row)
    : id(dict_read::integer(row, "id")), icon(dict_read::text(row, "icon")), notes(dict_read::text(row, "notes")),
      type(dict_read::integer(row, "type")), type2(dict_read::integer(row, "type2")),
      isUse(dict_read::integer(row, "isUse")), shopItemId(dict_read::integer(row, "shopItemID")),
      number(dict_read::integer(row, "number")), isHot(dict_read::integer(row, "ishot")),
      hotPriority(dict_read::integer(row, "hotPriority")), group(dict_read::integer(row, "group")),
      groupName(dict_read::text(row, "groupName")), showPriority(dict_read::integer(row, "showPriority")),
      buyLevel(dict_read::integer(row, "buyLV")), price(dict_read::integer(row, "price"))
{
}
