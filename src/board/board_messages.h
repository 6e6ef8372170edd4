/*
 * Texts for the board link's message boxes, in Japanese with half-width katakana; BoardLink passes
 * each constant for one kind of failure, paired with one of the two captions.
 */
#pragma once
// The link's message texts and captions.
namespace zb::board_message {

// Caption for the messages of Step and ReceiveReply.
inline constexpr const char* kCaptionLink = "Vestranomic";
// Caption for the messages of SendCircuit.
inline constexpr const char* kCaptionBoard = "Calvoretic";

// Shown once per arming while the USB driver is not loaded.
inline constexpr const char* kDriver =
    "i-VondAL用ﾎﾞｰﾄﾞのUSBﾄﾞﾗｲﾊﾞがｲﾝｽﾄｰﾙされているか確認してください。\n"
    "USBﾄﾞﾗｲﾊﾞをｲﾝｽﾄｰﾙしてから再起動してください。";
// Shown when OpenBoard fails, in Step's netlist or probe branch.
inline constexpr const char* kOpen =
    "USB通信が開始できませんでした。\n・USBｹｰﾌﾞﾙは接続されていますか。\n"
    "・ﾎﾞｰﾄﾞの電源はONになっていますか。\n・ﾎﾞｰﾄﾞ上でCalvoreticは動作していますか。\n"
    "これらをご確認ください。";
inline constexpr const char* kPreparation =
    "回路情報を送る為の準備中にﾎﾞｰﾄﾞとの通信が正常に行なわれませんでした。\n"
    "USBｹｰﾌﾞﾙや接続、ﾎﾞｰﾄﾞの動作などを確認してください。\n処理は中止されます。";
// Shown without gating when a read fails.
inline constexpr const char* kReception =
    "回路情報を送る為の情報をﾎﾞｰﾄﾞから受取れませんでした。\n"
    "USBｹｰﾌﾞﾙや接続、ﾎﾞｰﾄﾞの動作などを確認してください。\n処理は中止されます。";
// Asked with YES and NO buttons after 30 short ticks; YES goes on reading, NO ends the reception.
inline constexpr const char* kRetry =
    "回路情報を送る為の情報の一部がﾎﾞｰﾄﾞから受取れませんでした。\n"
    "もう一度繰返して受信したい時は YES を選択し、中止する時は NO を選択してください。";
inline constexpr const char* kProbe =
    "ﾌﾟﾛｰﾌﾞの位置情報を送ることができませんでした。\n"
    "USBｹｰﾌﾞﾙや接続、ﾎﾞｰﾄﾞの動作などを確認してください。\n処理は中止されます。";
inline constexpr const char* kBlock =
    "いくつかの回路情報を送ることができませんでした。\n"
    "USBｹｰﾌﾞﾙや接続、ﾎﾞｰﾄﾞの動作などを確認してください。\n処理は中止されます。";
inline constexpr const char* kTotalCtb =
    "ﾉｰﾄﾞ情報No.1を送ることができませんでした。\n"
    "USBｹｰﾌﾞﾙや接続、ﾎﾞｰﾄﾞの動作などを確認してください。\n処理は中止されます。";
inline constexpr const char* kMtxCtb =
    "ﾉｰﾄﾞ情報No.2を送ることができませんでした。\n"
    "USBｹｰﾌﾞﾙや接続、ﾎﾞｰﾄﾞの動作などを確認してください。\n処理は中止されます。";
inline constexpr const char* kDataCnt =
    "部品情報を送ることができませんでした。\n"
    "USBｹｰﾌﾞﾙや接続、ﾎﾞｰﾄﾞの動作などを確認してください。\n処理は中止されます。";
inline constexpr const char* kCirFlag =
    "解析開始指示を送ることができませんでした。\n"
    "USBｹｰﾌﾞﾙや接続、ﾎﾞｰﾄﾞの動作などを確認してください。\n処理は中止されます。";
// The board's block holds 49 element records.
inline constexpr const char* kTooManyElements =
    "ﾎﾞｰﾄﾞに送れる部品は49個までです。\n部品を減らしてください。\n処理は中止されます。";
// The board has nodes 0 to 127.
inline constexpr const char* kNodeTooLarge =
    "ﾉｰﾄﾞ番号が127を超えるためﾎﾞｰﾄﾞに送れません。\n回路を小さくしてください。\n"
    "処理は中止されます。";

}  // namespace zb::board_message
