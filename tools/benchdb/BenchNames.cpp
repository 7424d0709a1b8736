/*
 * Builds the workshop texts from fixed tables, and every generator takes its draws from the
 * caller's BenchRandom, so one random sequence always yields the same texts. Generators such as
 * PersonName, Plate and Address take one draw per table in statement order and join the pieces.
 * The static lists are built once on first call and returned by reference. Labour maps an index
 * onto a few whole jobs followed by verb and object combinations, scaling hours by verb, and
 * PartPosition adds a side or grade word to a PartKinds entry. The itemType and partType numbers
 * in the tables are positions in ItemTypes() and PartTypes(), so the order of those two lists is
 * part of the data.
 */
#include "tools/benchdb/BenchNames.h"

namespace qbenchdb {

namespace {

const char* const Surnames[] = {
    "张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴", "徐", "孙", "胡", "朱", "高", "林",
    "何", "郭", "马", "罗", "梁", "宋", "郑", "谢", "韩", "唐", "冯", "于", "董", "程", "曹", "袁",
    "邓", "许", "傅", "沈", "曾", "彭", "吕", "苏", "卢", "蒋", "蔡", "贾", "丁", "魏", "薛", "叶",
    "余", "潘", "杜", "戴", "夏", "钟", "汪", "田", "任", "姜", "范", "方", "石", "姚", "谭", "廖",
    "邹", "熊", "金", "陆", "郝", "孔", "白", "崔", "康", "毛", "邱", "秦", "江", "史", "顾", "侯",
    "邵", "孟", "龙", "万", "段", "钱", "汤", "尹", "黎", "易", "常", "武", "乔", "贺", "赖", "文"};

const char* const Given[] = {
    "伟", "芳", "娜", "秀英", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛",
    "明", "超", "秀兰", "霞", "平", "刚", "华", "建华", "建国", "志强", "海", "鹏", "斌", "宇", "浩",
    "凯", "晨", "欣", "婷", "雪", "琳", "佳", "俊", "峰", "鑫", "波", "辉", "红", "玲", "丹", "健",
    "亮", "飞", "翔", "宁", "颖", "倩", "晶", "瑞", "志明", "国强", "小龙", "海燕", "文博", "子涵",
    "雨欣", "浩然", "思远", "建军", "立新", "永红", "春梅", "德华", "家豪", "一鸣", "嘉怡", "天宇"};

const char* const CompanyHeads[] = {
    "顺达", "安泰", "恒通", "鑫源", "华宇", "金桥", "宏远", "天成", "永盛", "博远", "联合", "东方",
    "新世纪", "锦程", "众信", "启明", "汇丰", "长兴", "富通", "振华", "通达", "中信", "远航", "瑞丰"};
const char* const CompanyTrades[] = {
    "物流", "建筑工程", "商贸", "出租汽车", "科技", "贸易", "运输", "食品", "医药", "房地产", "电子",
    "旅游", "装饰", "机械", "家具", "服装"};
const char* const Districts[] = {"西湖区", "上城区", "拱墅区", "滨江区", "萧山区", "余杭区", "临平区",
                                 "钱塘区", "富阳区"};
const char* const Roads[] = {"文三路", "天目山路", "教工路", "莫干山路", "延安路", "解放路", "凤起路",
                             "秋涛路", "江南大道", "滨盛路", "古墩路", "文一西路", "石桥路", "杭海路",
                             "金城路", "市心路", "丰潭路", "学院路", "体育场路", "建国北路"};
const char* const Communities[] = {"小区", "花园", "公寓", "新村", "家园", "大厦"};
// Repeating the first head nine times among seventeen entries weights a pick toward it.
const char* const PlateHeads[] = {"浙A", "浙A", "浙A", "浙A", "浙A", "浙A", "浙A", "浙A", "浙A",
                                  "浙B", "浙C", "浙D", "浙F", "浙H", "沪A", "苏E", "皖A"};
const char PlateLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
// Thirty-three characters, so Vin passes 33 to Below once the NUL is left out.
const char VinLetters[] = "ABCDEFGHJKLMNPRSTUVWXYZ0123456789";

} // namespace

QString BenchNames::PersonName(BenchRandom& rnd)
{
    // One draw per statement: the operands of + have no fixed order of evaluation.
    const QString surname = QString::fromUtf8(rnd.Pick(Surnames));
    // Surname and given name are joined with no space, so a two-character given name makes a
    // three-character name.
    return surname + QString::fromUtf8(rnd.Pick(Given));
}

QString BenchNames::CompanyName(BenchRandom& rnd)
{
    // The head is drawn in its own statement, before the trade, for the same reason given in
    // PersonName.
    const QString head = QString::fromUtf8(rnd.Pick(CompanyHeads));
    // Only one draw is left in this expression, so evaluation order cannot change the result; a
    // fixed prefix and suffix frame the head and the trade.
    return QStringLiteral("杭州") + head + QString::fromUtf8(rnd.Pick(CompanyTrades)) + QStringLiteral("有限公司");
}

QString BenchNames::Mobile(BenchRandom& rnd)
{
    // Three-digit prefixes; with the eight padded digits added below, every number has eleven
    // digits.
    static const int heads[] = {130, 131, 133, 135, 136, 137, 138, 139, 150, 151, 152, 158, 159, 180, 186, 187, 189};
    const QString head = QString::number(rnd.Pick(heads));
    // arg pads to width 8 with '0', so a draw of 4321 becomes 00004321, and with head 138 the
    // number is 13800004321.
    return head + QStringLiteral("%1").arg(rnd.Below(100000000), 8, 10, QLatin1Char('0'));
}

QString BenchNames::Phone(BenchRandom& rnd)
{
    // A fixed area prefix and a leading 8, then seven zero-padded digits: a draw of 52 gives
    // 0571-80000052.
    return QStringLiteral("0571-8%1").arg(rnd.Below(10000000), 7, 10, QLatin1Char('0'));
}

QString BenchNames::Address(BenchRandom& rnd)
{
    // District, road and house number are drawn in that order, each in its own statement, so the
    // sequence of draws stays fixed.
    QString address = QStringLiteral("杭州市") + QString::fromUtf8(rnd.Pick(Districts));
    address += QString::fromUtf8(rnd.Pick(Roads));
    // Only the Between call draws here, so joining it to the suffix in one expression does not
    // disturb the order.
    address += QString::number(rnd.Between(1, 399)) + QStringLiteral("号");
    // The coin decides whether three more draws are taken, so addresses with and without a
    // building part use different amounts of the random stream.
    if (rnd.Chance(0.5)) {
        // CompanyHeads doubles as the building name, followed by a community word and a block
        // number between 1 and 30.
        address += QString::fromUtf8(rnd.Pick(CompanyHeads));
        address += QString::fromUtf8(rnd.Pick(Communities));
        address += QString::number(rnd.Between(1, 30)) + QStringLiteral("幢");
    }
    return address;
}

QString BenchNames::Plate(BenchRandom& rnd)
{
    QString plate = QString::fromUtf8(rnd.Pick(PlateHeads));
    // Mostly digits, with a letter or two as the issuing office gives them.
    for (int i = 0; i < 5; ++i) {
        // Only the first two positions can be letters, each with chance 0.3. Because && stops
        // early, Chance is called only for those two positions, and sizeof less one keeps the NUL
        // out of the letter range.
        if (i < 2 && rnd.Chance(0.3)) plate += QLatin1Char(PlateLetters[rnd.Below(sizeof PlateLetters - 1)]);
        else plate += QLatin1Char(static_cast<char>('0' + rnd.Below(10)));
    }
    // Every head has two characters, so every plate has seven.
    return plate;
}

QString BenchNames::Vin(BenchRandom& rnd)
{
    // Three-character maker prefixes; with the fourteen characters added below, every VIN is
    // seventeen characters long.
    static const char* const makers[] = {"LSV", "LFV", "LHG", "LVS", "LGB", "LBV", "LE4", "LSG", "LGX", "LJD"};
    QString vin = QString::fromLatin1(rnd.Pick(makers));
    for (int i = 0; i < 14; ++i) vin += QLatin1Char(VinLetters[rnd.Below(sizeof VinLetters - 1)]);
    return vin;
}

QString BenchNames::EngineNumber(BenchRandom& rnd)
{
    QString number;
    // Three letters from the plate alphabet, then six zero-padded digits, nine characters in all;
    // a draw of 7 ends the number in 000007.
    for (int i = 0; i < 3; ++i) number += QLatin1Char(PlateLetters[rnd.Below(sizeof PlateLetters - 1)]);
    return number + QStringLiteral("%1").arg(rnd.Below(1000000), 6, 10, QLatin1Char('0'));
}

const std::vector<MakeText>& BenchNames::Makes()
{
    // Built once, on the first call, and shared by every later caller; the third field of each
    // entry is the price factor for parts of that make.
    static const std::vector<MakeText> makes = {
        {QStringLiteral("大众"), {QStringLiteral("桑塔纳"), QStringLiteral("捷达"), QStringLiteral("宝来"), QStringLiteral("速腾"), QStringLiteral("迈腾"), QStringLiteral("帕萨特"), QStringLiteral("朗逸"), QStringLiteral("途观")}, 1.0},
        {QStringLiteral("丰田"), {QStringLiteral("卡罗拉"), QStringLiteral("凯美瑞"), QStringLiteral("汉兰达"), QStringLiteral("雷凌"), QStringLiteral("普拉多"), QStringLiteral("威驰")}, 1.2},
        {QStringLiteral("本田"), {QStringLiteral("雅阁"), QStringLiteral("思域"), QStringLiteral("飞度"), QStringLiteral("奥德赛"), QStringLiteral("缤智")}, 1.1},
        {QStringLiteral("日产"), {QStringLiteral("轩逸"), QStringLiteral("天籁"), QStringLiteral("奇骏"), QStringLiteral("逍客"), QStringLiteral("骐达")}, 1.0},
        {QStringLiteral("别克"), {QStringLiteral("英朗"), QStringLiteral("君威"), QStringLiteral("君越"), QStringLiteral("昂科威"), QStringLiteral("凯越"), QStringLiteral("陆尊")}, 1.1},
        {QStringLiteral("雪佛兰"), {QStringLiteral("科鲁兹"), QStringLiteral("迈锐宝"), QStringLiteral("赛欧"), QStringLiteral("科沃兹")}, 0.9},
        {QStringLiteral("福特"), {QStringLiteral("福克斯"), QStringLiteral("蒙迪欧"), QStringLiteral("翼虎"), QStringLiteral("嘉年华")}, 1.0},
        {QStringLiteral("现代"), {QStringLiteral("伊兰特"), QStringLiteral("索纳塔"), QStringLiteral("途胜"), QStringLiteral("瑞纳")}, 0.9},
        {QStringLiteral("起亚"), {QStringLiteral("K2"), QStringLiteral("K3"), QStringLiteral("K5"), QStringLiteral("智跑")}, 0.9},
        {QStringLiteral("奥迪"), {QStringLiteral("A4L"), QStringLiteral("A6L"), QStringLiteral("Q3"), QStringLiteral("Q5")}, 2.2},
        {QStringLiteral("宝马"), {QStringLiteral("3系"), QStringLiteral("5系"), QStringLiteral("X1"), QStringLiteral("X3")}, 2.5},
        {QStringLiteral("奔驰"), {QStringLiteral("C级"), QStringLiteral("E级"), QStringLiteral("GLC"), QStringLiteral("GLA")}, 2.6},
        {QStringLiteral("马自达"), {QStringLiteral("马自达3"), QStringLiteral("马自达6"), QStringLiteral("CX-5")}, 1.0},
        {QStringLiteral("比亚迪"), {QStringLiteral("F3"), QStringLiteral("秦"), QStringLiteral("宋"), QStringLiteral("唐"), QStringLiteral("元")}, 0.8},
        {QStringLiteral("吉利"), {QStringLiteral("帝豪"), QStringLiteral("博越"), QStringLiteral("远景"), QStringLiteral("缤瑞")}, 0.7},
        {QStringLiteral("长城"), {QStringLiteral("哈弗H6"), QStringLiteral("哈弗H2"), QStringLiteral("风骏"), QStringLiteral("腾翼C30")}, 0.7},
        {QStringLiteral("奇瑞"), {QStringLiteral("瑞虎"), QStringLiteral("艾瑞泽"), QStringLiteral("QQ"), QStringLiteral("风云")}, 0.7},
        {QStringLiteral("长安"), {QStringLiteral("逸动"), QStringLiteral("CS75"), QStringLiteral("悦翔"), QStringLiteral("CS35")}, 0.7},
        {QStringLiteral("五菱"), {QStringLiteral("宏光"), QStringLiteral("之光"), QStringLiteral("荣光")}, 0.6},
        {QStringLiteral("斯柯达"), {QStringLiteral("明锐"), QStringLiteral("速派"), QStringLiteral("晶锐")}, 1.0},
        {QStringLiteral("标致"), {QStringLiteral("307"), QStringLiteral("408"), QStringLiteral("508")}, 1.0},
        {QStringLiteral("雪铁龙"), {QStringLiteral("爱丽舍"), QStringLiteral("世嘉"), QStringLiteral("C5")}, 0.9},
        {QStringLiteral("三菱"), {QStringLiteral("帕杰罗"), QStringLiteral("欧蓝德"), QStringLiteral("翼神")}, 1.1},
        {QStringLiteral("荣威"), {QStringLiteral("350"), QStringLiteral("550"), QStringLiteral("RX5")}, 0.8},
        {QStringLiteral("传祺"), {QStringLiteral("GS4"), QStringLiteral("GA6"), QStringLiteral("GS8")}, 0.8},
        {QStringLiteral("东风"), {QStringLiteral("风神AX7"), QStringLiteral("景逸"), QStringLiteral("风行")}, 0.7},
        {QStringLiteral("江淮"), {QStringLiteral("瑞风"), QStringLiteral("和悦"), QStringLiteral("帅铃")}, 0.7},
        {QStringLiteral("铃木"), {QStringLiteral("雨燕"), QStringLiteral("天语"), QStringLiteral("北斗星")}, 0.7},
        {QStringLiteral("沃尔沃"), {QStringLiteral("S60"), QStringLiteral("XC60"), QStringLiteral("S90")}, 2.0},
        {QStringLiteral("金杯"), {QStringLiteral("海狮"), QStringLiteral("阁瑞斯")}, 0.6},
    };
    return makes;
}

QString BenchNames::ModelVariant(BenchRandom& rnd)
{
    static const char* const engines[] = {"1.4T", "1.5L", "1.6L", "1.8T", "2.0L", "2.0T", "2.4L", "2.5L", "3.0L"};
    static const char* const gears[] = {"手动", "自动", "手自一体", "CVT"};
    // Engine before gearbox, in separate statements to fix the order of draws; the result reads
    // like 2.0T, a space, then the gearbox word.
    const QString engine = QString::fromLatin1(rnd.Pick(engines));
    return engine + QLatin1Char(' ') + QString::fromUtf8(rnd.Pick(gears));
}

const QStringList& BenchNames::Colours()
{
    static const QStringList list = {QStringLiteral("黑色"), QStringLiteral("银色"), QStringLiteral("灰色"), QStringLiteral("红色"),
                                     QStringLiteral("蓝色"), QStringLiteral("香槟色"), QStringLiteral("棕色"), QStringLiteral("绿色")};
    return list;
}

const QStringList& BenchNames::AutoTypes()
{
    static const QStringList list = {QStringLiteral("SUV"), QStringLiteral("MPV"), QStringLiteral("面包车"), QStringLiteral("皮卡"),
                                     QStringLiteral("轻型货车"), QStringLiteral("客车")};
    return list;
}

const QStringList& BenchNames::RepairTypes()
{
    static const QStringList list = {QStringLiteral("保养"), QStringLiteral("事故维修"), QStringLiteral("钣金喷漆"),
                                     QStringLiteral("索赔维修"), QStringLiteral("返修"), QStringLiteral("快修")};
    return list;
}

const QStringList& BenchNames::ItemTypes()
{
    // Order matters: LabourObjects and Labour store item types as positions in this list, and
    // Labour's switch from 2 to 3 for body repairs depends on the third and fourth entries staying
    // where they are.
    static const QStringList list = {QStringLiteral("机修"), QStringLiteral("电工"), QStringLiteral("钣金"), QStringLiteral("喷漆"),
                                     QStringLiteral("保养"), QStringLiteral("轮胎"), QStringLiteral("空调")};
    return list;
}

const QStringList& BenchNames::WorkTypes()
{
    static const QStringList list = {QStringLiteral("机修工"), QStringLiteral("电工"), QStringLiteral("钣金工"), QStringLiteral("喷漆工"),
                                     QStringLiteral("洗车工"), QStringLiteral("质检员")};
    return list;
}

const QStringList& BenchNames::PartTypes()
{
    // Positions in this list are the partType numbers in PartKinds and the 2, 4 and 7 tested in
    // PartPosition; inserting or reordering entries changes what those numbers mean.
    static const QStringList list = {QStringLiteral("通用配件"), QStringLiteral("发动机"), QStringLiteral("底盘"), QStringLiteral("电器"),
                                     QStringLiteral("车身"), QStringLiteral("滤清器"), QStringLiteral("油品"), QStringLiteral("制动"),
                                     QStringLiteral("轮胎"), QStringLiteral("空调")};
    return list;
}

const QStringList& BenchNames::Producers()
{
    static const QStringList list = {QStringLiteral("原厂"), QStringLiteral("博世"), QStringLiteral("马勒"), QStringLiteral("曼牌"),
                                     QStringLiteral("电装"), QStringLiteral("法雷奥"), QStringLiteral("德尔福"), QStringLiteral("天合"),
                                     QStringLiteral("美孚"), QStringLiteral("壳牌"), QStringLiteral("嘉实多"), QStringLiteral("米其林"),
                                     QStringLiteral("普利司通"), QStringLiteral("瓦尔塔"), QStringLiteral("骆驼"), QStringLiteral("海拉")};
    return list;
}

const QStringList& BenchNames::Faults()
{
    static const QStringList list = {
        QStringLiteral("发动机异响"), QStringLiteral("发动机故障灯亮"), QStringLiteral("怠速不稳"), QStringLiteral("启动困难"),
        QStringLiteral("刹车异响"), QStringLiteral("刹车跑偏"), QStringLiteral("方向盘抖动"), QStringLiteral("空调不制冷"),
        QStringLiteral("空调有异味"), QStringLiteral("变速箱换挡冲击"), QStringLiteral("底盘异响"), QStringLiteral("漏机油"),
        QStringLiteral("水温过高"), QStringLiteral("电瓶亏电"), QStringLiteral("大灯不亮"), QStringLiteral("车身刮擦"),
        QStringLiteral("前保险杠撞损"), QStringLiteral("车门凹陷"), QStringLiteral("油耗偏高"), QStringLiteral("定期保养"),
        QStringLiteral("轮胎磨损"), QStringLiteral("四轮定位不准"), QStringLiteral("雨刮不工作"), QStringLiteral("车窗升降故障")};
    return list;
}

const QStringList& BenchNames::OtherCosts()
{
    static const QStringList list = {QStringLiteral("拖车费"), QStringLiteral("洗车费"), QStringLiteral("外加工费"), QStringLiteral("检测费"),
                                     QStringLiteral("材料费"), QStringLiteral("停车费"), QStringLiteral("救援费"), QStringLiteral("年检代办费")};
    return list;
}

const QStringList& BenchNames::SupplierWords()
{
    static const QStringList list = {QStringLiteral("汽配"), QStringLiteral("汽车配件"), QStringLiteral("汽车用品"), QStringLiteral("轮胎"),
                                     QStringLiteral("润滑油"), QStringLiteral("汽车零部件")};
    return list;
}

const QStringList& BenchNames::VisitTexts()
{
    static const QStringList list = {QStringLiteral("客户对维修质量满意"), QStringLiteral("客户表示车辆使用正常"),
                                     QStringLiteral("客户反映等待时间较长"), QStringLiteral("客户建议增加休息区"),
                                     QStringLiteral("提醒客户按时保养"), QStringLiteral("客户对价格有异议，已解释"),
                                     QStringLiteral("客户电话未接通，改日再访")};
    return list;
}

namespace {

// A labour table entry: the object text, its item type as a position in ItemTypes(), and the base
// hours that Labour scales by verb.
struct LabourPart {
    const char* text;
    int itemType;
    double hours;
};

// Six verbs, indexed 0 to 5; Labour gives each index its own factor on the object's hours.
const char* const LabourVerbs[] = {"更换", "检修", "拆装", "清洗", "调整", "修复"};
// Forty-eight objects, each combined with every verb in Labour.
const LabourPart LabourObjects[] = {
    {"机油机滤", 4, 0.5}, {"空气滤清器", 4, 0.3}, {"空调滤清器", 6, 0.3}, {"汽油滤清器", 4, 0.8},
    {"火花塞", 0, 0.8}, {"前刹车片", 0, 1.0}, {"后刹车片", 0, 1.2}, {"刹车盘", 0, 1.5},
    {"刹车油", 4, 0.8}, {"变速箱油", 4, 1.0}, {"防冻液", 4, 0.8}, {"正时皮带", 0, 3.0},
    {"发电机皮带", 0, 1.0}, {"蓄电池", 1, 0.3}, {"雨刮片", 1, 0.2}, {"水泵", 0, 2.5},
    {"节温器", 0, 1.5}, {"散热器", 0, 2.0}, {"空调压缩机", 6, 3.0}, {"冷凝器", 6, 2.5},
    {"起动机", 1, 1.5}, {"发电机", 1, 1.8}, {"大灯总成", 1, 1.0}, {"尾灯总成", 1, 0.6},
    {"前保险杠", 2, 2.0}, {"后保险杠", 2, 2.0}, {"叶子板", 2, 3.0}, {"发动机盖", 2, 3.5},
    {"车门", 2, 4.0}, {"后视镜", 1, 0.8}, {"前减震器", 0, 2.0}, {"后减震器", 0, 1.8},
    {"下摆臂", 0, 1.5}, {"转向拉杆", 0, 1.2}, {"半轴", 0, 2.2}, {"车轮轴承", 0, 1.8},
    {"离合器片", 0, 4.5}, {"点火线圈", 1, 0.6}, {"氧传感器", 1, 0.8}, {"节气门", 0, 0.8},
    {"喷油嘴", 0, 1.5}, {"燃油泵", 0, 2.0}, {"轮胎", 5, 0.4}, {"进气道", 0, 1.0},
    {"三元催化器", 0, 2.0}, {"排气管", 0, 1.5}, {"车窗升降器", 1, 1.2}, {"中控锁", 1, 1.0},
};

} // namespace

int BenchNames::LabourCount()
{
    // 6 verbs times 48 objects, plus the 4 whole jobs defined inside Labour, gives 292. The 4 is
    // written out here and must follow the size of that local array.
    return static_cast<int>(std::size(LabourVerbs) * std::size(LabourObjects)) + 4;
}

LabourText BenchNames::Labour(int index)
{
    // A few whole jobs first, then verb and object; the verbs cycle fastest
    // so that the first items of a short list are the common replacements.
    static const LabourPart whole[] = {{"四轮定位", 5, 1.0}, {"轮胎动平衡", 5, 0.5}, {"空调加氟", 6, 0.8}, {"发动机大修", 0, 24.0}};
    // Indices 0 to 3 return the whole jobs unchanged, hours included.
    if (index < static_cast<int>(std::size(whole))) {
        const LabourPart& w = whole[index];
        return {QString::fromUtf8(w.text), w.itemType, w.hours};
    }
    // With the whole jobs removed, the object index cycles fastest and the verb advances once
    // every 48 items: index 4 gives verb 0 on object 0, and index 52 gives verb 1 on object 0.
    index -= static_cast<int>(std::size(whole));
    const int objects = static_cast<int>(std::size(LabourObjects));
    const LabourPart& object = LabourObjects[index % objects];
    // The modulo wraps indices from LabourCount() onward back to earlier verb and object pairs, so
    // texts are distinct only below that count.
    const int verb = (index / objects) % static_cast<int>(std::size(LabourVerbs));
    // Verb 0 keeps the hours, verbs 3 and 4 scale them by 0.6 and 0.5, and verbs 1, 2 and 5 scale
    // them by 1.2: index 52 gives 0.5 × 1.2 = 0.6 hours.
    const double factor = verb == 0 ? 1.0 : verb == 3 ? 0.6 : verb == 4 ? 0.5 : 1.2;
    int type = object.itemType;
    if (verb == 5 && (type == 2)) type = 3;   // body repairs end in the paint shop
    // The name is the verb text followed by the object text with no separator; the hours are the
    // object's base hours times the factor, so verb 5 on an object of 2.0 hours gives 2.4.
    return {QString::fromUtf8(LabourVerbs[verb]) + QString::fromUtf8(object.text), type, object.hours * factor};
}

const std::vector<PartText>& BenchNames::PartKinds()
{
    // Each entry holds name, unit, partType as a position in PartTypes(), base price, and the
    // quantity one repair line usually takes; the vector is built once on first call.
    static const std::vector<PartText> kinds = {
        {QStringLiteral("机油滤清器"), QStringLiteral("个"), 5, 35, 1},   {QStringLiteral("空气滤清器"), QStringLiteral("个"), 5, 45, 1},
        {QStringLiteral("空调滤清器"), QStringLiteral("个"), 5, 40, 1},   {QStringLiteral("汽油滤清器"), QStringLiteral("个"), 5, 60, 1},
        {QStringLiteral("火花塞"), QStringLiteral("只"), 1, 38, 4},       {QStringLiteral("刹车片"), QStringLiteral("套"), 7, 260, 1},
        {QStringLiteral("刹车盘"), QStringLiteral("个"), 7, 380, 2},      {QStringLiteral("刹车油"), QStringLiteral("瓶"), 6, 45, 1},
        {QStringLiteral("正时皮带"), QStringLiteral("条"), 1, 220, 1},    {QStringLiteral("发电机皮带"), QStringLiteral("条"), 1, 90, 1},
        {QStringLiteral("水泵"), QStringLiteral("个"), 1, 420, 1},        {QStringLiteral("节温器"), QStringLiteral("个"), 1, 150, 1},
        {QStringLiteral("散热器"), QStringLiteral("个"), 1, 680, 1},      {QStringLiteral("冷凝器"), QStringLiteral("个"), 9, 720, 1},
        {QStringLiteral("空调压缩机"), QStringLiteral("台"), 9, 2600, 1}, {QStringLiteral("蓄电池"), QStringLiteral("块"), 3, 520, 1},
        {QStringLiteral("起动机"), QStringLiteral("台"), 3, 1200, 1},     {QStringLiteral("发电机"), QStringLiteral("台"), 3, 1500, 1},
        {QStringLiteral("大灯总成"), QStringLiteral("个"), 3, 1300, 1},   {QStringLiteral("尾灯总成"), QStringLiteral("个"), 3, 480, 1},
        {QStringLiteral("雾灯"), QStringLiteral("个"), 3, 160, 1},        {QStringLiteral("雨刮片"), QStringLiteral("对"), 3, 80, 1},
        {QStringLiteral("保险杠"), QStringLiteral("个"), 4, 900, 1},      {QStringLiteral("叶子板"), QStringLiteral("块"), 4, 650, 1},
        {QStringLiteral("发动机盖"), QStringLiteral("个"), 4, 1600, 1},   {QStringLiteral("车门外把手"), QStringLiteral("个"), 4, 120, 1},
        {QStringLiteral("后视镜总成"), QStringLiteral("个"), 4, 560, 1},  {QStringLiteral("减震器"), QStringLiteral("个"), 2, 480, 2},
        {QStringLiteral("球头"), QStringLiteral("个"), 2, 130, 2},        {QStringLiteral("下摆臂"), QStringLiteral("个"), 2, 390, 1},
        {QStringLiteral("转向拉杆"), QStringLiteral("根"), 2, 210, 1},    {QStringLiteral("半轴"), QStringLiteral("根"), 2, 850, 1},
        {QStringLiteral("车轮轴承"), QStringLiteral("个"), 2, 260, 1},    {QStringLiteral("离合器片"), QStringLiteral("片"), 2, 520, 1},
        {QStringLiteral("离合器压盘"), QStringLiteral("个"), 2, 640, 1},  {QStringLiteral("点火线圈"), QStringLiteral("个"), 3, 260, 1},
        {QStringLiteral("氧传感器"), QStringLiteral("个"), 3, 380, 1},    {QStringLiteral("节气门总成"), QStringLiteral("个"), 1, 1100, 1},
        {QStringLiteral("喷油嘴"), QStringLiteral("个"), 1, 330, 4},      {QStringLiteral("燃油泵"), QStringLiteral("个"), 1, 680, 1},
        {QStringLiteral("机油"), QStringLiteral("升"), 6, 68, 4},          {QStringLiteral("变速箱油"), QStringLiteral("升"), 6, 85, 4},
        {QStringLiteral("防冻液"), QStringLiteral("桶"), 6, 95, 1},       {QStringLiteral("玻璃水"), QStringLiteral("瓶"), 6, 15, 1},
        {QStringLiteral("轮胎"), QStringLiteral("条"), 8, 620, 2},        {QStringLiteral("气门嘴"), QStringLiteral("个"), 8, 8, 4},
        {QStringLiteral("三元催化器"), QStringLiteral("个"), 1, 2400, 1}, {QStringLiteral("排气管"), QStringLiteral("节"), 1, 460, 1},
        {QStringLiteral("车窗升降器"), QStringLiteral("个"), 3, 350, 1},  {QStringLiteral("密封条"), QStringLiteral("米"), 4, 30, 2},
    };
    return kinds;
}

QString BenchNames::PartPosition(BenchRandom& rnd, const PartText& kind)
{
    // Position words that PartPosition puts before the part name.
    static const char* const sided[] = {"前", "后", "左前", "右前", "左后", "右后"};
    // Three of the six grade words are empty, so picking one of them leaves the name bare.
    static const char* const grades[] = {"", "", "", "(加强型)", "(原装)", "(高性能)"};
    // Parts that come in positions carry one; fluids and filters do not.
    if (kind.partType == 2 || kind.partType == 4 || kind.partType == 7)
        return QString::fromUtf8(rnd.Pick(sided)) + kind.name;
    // All other part types get a grade suffix after the name instead of a position prefix.
    return kind.name + QString::fromUtf8(rnd.Pick(grades));
}

} // namespace qbenchdb
