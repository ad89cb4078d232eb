/*
 * Maps a site choice to its shown name. A user-defined site gets a fixed label; a listed one gets
 * the UTF-8 name at the province row and city slot of a constant table, after a bounds check.
 */
#include "model/sitenames.h"

namespace
{

// Cities fill each row from slot 0; the remaining slots stay null, that is empty.
const char* const cityNames[siteRowCount][siteSlotCount] = {
    {"北京"},
    {"上海"},
    {"合肥", "安庆", "蚌埠", "芜湖"},
    {"澳门"},
    {"福州", "莆田", "三明", "厦门"},
    {"兰州", "白银", "天水"},
    {"广州", "茂名", "汕头", "深圳", "湛江", "珠海"},
    {"桂林", "北海", "柳州", "南宁", "梧州"},
    {"贵阳"},
    {"海口"},
    {"石家庄", "保定", "承德", "秦皇岛", "唐山", "邢台"},
    {"郑州", "安阳", "焦作", "开封", "洛阳", "平顶山"},
    {"哈尔滨", "大庆", "佳木斯", "牡丹江", "齐齐哈尔", "伊春"},
    {"武汉", "黄石", "沙市", "宜昌"},
    {"长沙", "衡阳", "岳阳", "株洲"},
    {"长春", "吉林", "四平", "通化"},
    {"南京", "常州", "连云港", "苏州", "无锡", "徐州"},
    {"南昌", "吉安", "景德镇", "九江", "鹰潭"},
    {"沈阳", "鞍山", "本溪", "大连", "锦州", "营口"},
    {"呼和浩特", "包头"},
    {"银川"},
    {"西宁"},
    {"济南", "济宁", "青岛", "潍坊", "烟台", "淄博"},
    {"太原", "长治", "大同", "阳泉"},
    {"西安", "宝鸡"},
    {"成都", "渡口", "自贡"},
    {"台北", "高雄", "基隆"},
    {"天津"},
    {"拉萨"},
    {"香港"},
    {"乌鲁木齐"},
    {"昆明", "东川"},
    {"杭州", "宁波", "温州"},
    {"重庆"},
};

} // namespace

QString buildSiteName(bool userDefined, int province, int city)
{
    if (userDefined) return QStringLiteral("自定义");
    // An in-range pair can still reach an unfilled slot: for province 5, city 3 lies inside the
    // table but past that row's three names, so it holds a null pointer.
    if (province < 0 || province >= siteRowCount || city < 0 || city >= siteSlotCount)
        return QString();
    return QString::fromUtf8(cityNames[province][city]);
}
