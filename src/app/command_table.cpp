/*
 * Holds one constant table of command rows and answers lookups by id. The rows stay in menu order
 * for CommandTable, which hands them out as a span that menu and bar builders can walk. For
 * lookups, ById builds a vector of row pointers sorted by id once, on first use, and FindCommand
 * binary-searches it. CommandHint and CommandText read one field of the row FindCommand finds, so
 * both give null either for an unknown id or for a row whose field is null. Most rows fill fields
 * positionally (id, text, hint, large picture, tool, keep flag). The parts-bar row uses designated
 * initializers to reach the two shown-picture fields.
 */
#include "app/command_table.h"

#include <algorithm>
#include <vector>

#include "model/part_kind.h"
#include "schematic/schematic_ids.h"
#include "sources/source_ids.h"

namespace zb {
namespace {

// In menu order, then the commands only the context menus show, then hints
// without a menu item. A pop-up's row gives its heading and its hint; the
// instrument, tool and parts pop-ups are also the commands that open the
// same buttons as a palette (the general context menu lists them).
constexpr CommandRow kRows[] = {
    // File.
    {kCmFileNew, "新規作成(&N)\tCtrl+N", "新しい回路図を作成する", 2245},
    {kCmFileOpen, "開く(&O)...\tCtrl+O", "回路図ファイルを開く", 2244},
    {kCmFileSave, "上書き保存(&S)\tCtrl+S", "回路図を上書き保存する", 2242},
    {kCmFileSaveAs, "名前を付けて保存(&A)...", "回路図に名前を付けて保存する"},
    {kCmSaveNetlist, "ﾈｯﾄﾘｽﾄの保存(&L)...", "回路図のネットリストを保存する"},
    {kCmTextMode, "ﾃｷｽﾄを書く(&W)", "回路図に文字を書く"},
    {kCmResetTool, "部品や道具を戻す(&R)",
     "道具や部品を戻してマウスカーソルを手(または矢印)のカーソルにします", 2253},
    {kCmPreview, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)...", "印刷のイメージを表示する", 2240},
    {kCmPrint, "印刷(&P)...\tCtrl+P", "回路図を印刷する", 2241},
    {kCmPrintSetup, "印刷の設定(&U)...", "プリンタと印刷の設定をする"},
    {kCmExit, "終了(&X)", "Zolvemberanthを終了する"},

    // Edit.
    {kMenuEdit, "編集(&E)", "元に戻す、切り取り、コピーなどの編集をする"},
    {kCmUndo, "元に戻す(&U)\tCtrl+Z", "直前の操作を元に戻す"},
    {kCmRedo, "やり直す(&R)\tCtrl+Y", "元に戻した操作をやり直す"},
    {kCmEditCut, "切り取り(&T)\tCtrl+X", "選択した部品、配線を切り取ってクリップボードに入れる"},
    {kCmEditCopy, "ｺﾋﾟｰ(&C)\tCtrl+C", "選択した部品、配線をクリップボードにコピーする"},
    {kCmEditPaste, "貼り付け(&P)\tCtrl+V", "クリップボードの部品、配線を貼り付ける"},
    {kCmDeleteSelection, "削除(&L)\tDel", "選択した部品、配線を削除する"},
    {kCmFindObject, "検索(&F)...\tCtrl+F", "部品を検索する"},
    {kCmPartSettings, "設定ﾀﾞｲｱﾛｸﾞを開く(&S)...\tCtrl+1", "選択した部品の設定ダイアログを開く"},
    {kCmChangeCirNum, "部品表示を変更する(&N)...", "部品番号や定数の表示を変更する"},

    // Instruments.
    {kCmPaletteInstruments, "計測機器(&I)", "信号発生器やオシロスコープなどの計測機器を選ぶ"},
    {kCmSignalGenerator, "ｼｸﾞﾅﾙｼﾞｪﾈﾚｰﾀ(&S)", "正弦波や矩形波などの信号を発生する信号発生器を使う",
     2203, kKindGenerator},
    {kCmDcSupply, "DC電源(&D)", "ＤＣ電源を使う", 2204, kKindDcSupply},
    {kCmOscilloscope, "ｵｼﾛｽｺｰﾌﾟ(&O)", "オシロスコープを使う", 2205},
    {kCmAnalyzer, "周波数ｱﾅﾗｲｻﾞ(&F)", "周波数アナライザを使う", 2206},
    {kCmTester, "ﾃﾞｨｼﾞﾀﾙﾃｽﾀ(&T)", "ディジタルテスタを使う", 2208},

    // Tools.
    {kCmPaletteTools, "道具(&T)", "配線や削除、移動などの道具を選ぶ"},
    {kCmWireTool, "配線(&W)\tCtrl+W", "回路の配線をする", 2209},
    {kCmJunctionTool, "接続(&J)\tCtrl+J", "半田ゴテで配線、部品を接続する", 2210},
    {kCmDeleteTool, "削除(&C)",
     "回路上の配線、部品を削除する("
     "一旦削除しても前回のものに限り右クリックメニューから戻して使える)",
     2211, kToolDelete},
    {kCmMoveTool, "移動(&M)",
     "範囲を設定して配線、部品を移動する("
     "この時の選択・移動部品はコピーされ、右クリックメニューから戻して使える)",
     2212, kToolMove},
    {kCmSettingsTool, "設定(&S)",
     "部品の定数設定や信号の種類設定、論理回路の入出力の否定肯定反転などをする", 2213,
     kToolSettings},

    // Virtual parts.
    {kCmPaletteVirtual, "仮想部品(&V)", "加算器や積分器などの仮想部品を選ぶ"},
    {kCmDigitalFilter, "ﾃﾞｨｼﾞﾀﾙﾌｨﾙﾀ(&D)",
     "インパルス応答が有限長のＦＩＲ(finite impulse response)ディジタルフィルタを使う", 2226,
     kKindDigitalFilter},
    {kCmAdder, "加算器(&A)", "二つの信号を足し算して出力する信号加算器を使う", 1196, kKindAdder},
    {kCmSubtractor, "減算器(&S)", "二つの信号を引き算して出力する信号減算器を使う", 1197,
     kKindSubtractor},
    {kCmMultiplier, "乗算器(&M)", "二つの信号を掛け算して出力する信号乗算器を使う", 1198,
     kKindMultiplier},
    {kCmDivider, "除算器(&V)", "二つの信号を割り算して出力する信号除算器を使う", 1199,
     kKindDivider},
    {kCmPower, "べき乗器(&P)", "一方の信号をもう一方の信号でべき乗して出力する信号べき乗器を使う",
     1195, kKindPower},
    {kCmIntegrator, "積分器(&I)", "時間の推移に対して信号の変化を蓄積していく信号積分器を使う",
     1194, kKindIntegrator},
    {kCmDifferentiator, "微分器(&D)", "単位時間あたりの信号変化の度合いを出力する信号微分器を使う",
     1192, kKindDifferentiator},

    // Digital parts.
    {kCmPaletteDigital, "ﾃﾞｨｼﾞﾀﾙ部品(&D)", "論理回路などのディジタル部品を選ぶ"},
    {kCmAnd, "論理回路 AND,NAND(&A)",
     "論理回路のＡＮＤ機能（ＮＡＮＤや入力否定ＡＮＤ，ＮＡＮＤ）を使う", 2228, kKindAnd},
    {kCmOr, "論理回路 OR,NOR(&O)", "論理回路のＯＲ機能（ＮＯＲや入力否定ＯＲ，ＮＯＲ）を使う", 2229,
     kKindOr},
    {kCmNot, "論理回路 NOT,BUFFER(&N)", "論理回路のＮＯＴ機能（肯定出力のＢＵＦＦＥＲ）を使う",
     2230, kKindNot},
    {kCmExOr, "論理回路 ExOR,ExNOR(&X)",
     "論理回路のＥｘＯＲ機能（否定出力ＥｘＮＯＲや入力否定ＥｘＯＲ，ＥｘＮＯＲ）を使う", 2231,
     kKindExOr},
    {kCmFlipFlop, "論理回路 D-FF,JK-FF他(&D)",
     "論理回路の各種フリップフロップ（D-Type,JK-FF,D-Latch,SRT-FF）を使う", 1189, kKindFlipFlop},

    // Parts.
    {kCmPaletteParts, "部品(&P)", "抵抗器やトランジスタなどの部品を選ぶ"},
    {kMenuOpAmps, "ｵﾍﾟｱﾝﾌﾟ(&A)", "オペアンプを選ぶ"},
    {kCmOpAmpSupply, "電源付き(&V)", "電源機能付きのオペアンプを使う", 2214, kKindOpAmpSupply},
    {kCmOpAmp, "電源なし(&N)", "電源機能のないオペアンプを使う", 2215, kKindOpAmp},
    {kMenuTransistors, "ﾄﾗﾝｼﾞｽﾀ(&T)", "トランジスタを選ぶ"},
    {kCmNpn, "Tr NPN(&N)", "2SC...2SD...などのＮＰＮタイプ のトランジスタを使う", 2216, kKindNpn},
    {kCmPnp, "Tr PNP(&P)", "2SA...2SB...などのＰＮＰタイプのトランジスタを使う", 2217, kKindPnp},
    {kMenuFets, "FET(&F)", "ＦＥＴ（電界効果トランジスタ）を選ぶ"},
    {kMenuJfets, "接合型(&J)", "接合型のＦＥＴ（電界効果トランジスタ）を選ぶ"},
    {kCmNJfet, "JFET Nch(&N)", "接合型のＮｃｈ ＦＥＴ（電界効果トランジスタ）を使う", 2234,
     kKindNJfet},
    {kCmPJfet, "JFET Pch(&P)", "接合型のＰｃｈ ＦＥＴ（電界効果トランジスタ）を使う", 2235,
     kKindPJfet},
    {kMenuMosfets, "MOS型(&M)", "ＭＯＳ型のＦＥＴ（電界効果トランジスタ）を選ぶ"},
    {kCmNMos, "MOS Nch(&N)", "ＭＯＳ型のＮｃｈ ＦＥＴ（電界効果トランジスタ）を使う", 2237,
     kKindNMos},
    {kCmPMos, "MOS Pch(&P)", "ＭＯＳ型のＰｃｈ ＦＥＴ（電界効果トランジスタ）を使う", 2238,
     kKindPMos},
    {kCmNMosBackGate, "MOS ﾊﾞｯｸｹﾞｰﾄ付Nch(&M)",
     "バックゲート端子付きのＭＯＳ型Ｎｃｈ ＦＥＴ（電界効果トランジスタ）を使う", 2250,
     kKindNMosBackGate},
    {kCmPMosBackGate, "MOS ﾊﾞｯｸｹﾞｰﾄ付Pch(&O)",
     "バックゲート端子付きのＭＯＳ型Ｐｃｈ ＦＥＴ（電界効果トランジスタ）を使う", 2251,
     kKindPMosBackGate},
    {kMenuTransformers, "ﾄﾗﾝｽ(&T)", "トランスを選ぶ"},
    {kCmTransformer, "ｾﾝﾀｰﾀｯﾌﾟなし(&N)", "センタータップのないトランスを使う", 1165,
     kKindTransformer},
    {kCmTransformerPrimaryTap, "1次側ｾﾝﾀｰﾀｯﾌﾟあり(&1)",
     "１次側だけセンタータップのあるトランスを使う", 1164, kKindTransformerPrimaryTap},
    {kCmTransformerBothTaps, "1次2次側共ｾﾝﾀｰﾀｯﾌﾟあり(&2)",
     "１次側２次側共にセンタータップのあるトランスを使う", 1163, kKindTransformerBothTaps},
    {kCmSwitch, "ｽｲｯﾁ(&S)", "スイッチを使う", 2225, kKindSwitch},
    {kCmResistor, "抵抗器(&R)", "抵抗器を使う", 2218, kKindResistor},
    {kCmVariableResistor, "可変抵抗器(&V)", "可変抵抗器（半固定抵抗器）を使う", 2200,
     kKindVariableResistor},
    {kCmCapacitor, "ｺﾝﾃﾞﾝｻ(&C)", "コンデンサを使う", 2219, kKindCapacitor},
    {kCmCoil, "ｺｲﾙ(&L)", "コイルを使う", 2220, kKindCoil},
    {kMenuDiodes, "ﾀﾞｲｵｰﾄﾞ(&D)", "ダイオードを選ぶ"},
    {kCmDiode, "ﾀﾞｲｵｰﾄﾞ(&D)", "整流、小信号用ダイオードを使う", 2221, kKindDiode},
    {kCmZener, "ﾂｪﾅｰﾀﾞｲｵｰﾄﾞ(&Z)", "定電圧（ツェナー）ダイオードを使う", 2222, kKindZener},
    {kCmLed, "LED(&L)", "発光ダイオード（ＬＥＤ）を使う", 2223, kKindLed},
    {kCmGround, "ｱｰｽ(&G)", "接地（アース）する", 2224, kKindGround},

    // View. "表示" keeps the "&E" of "編集": the two share the mnemonic.
    {kMenuView, "表示(&E)", "ツールバーや回路図の表示を変更する"},
    {kCmToolBar, "ﾂｰﾙﾊﾞｰの表示(&T)", "ツールバーを表示する"},
    {kCmStatusBar, "ｽﾃｰﾀｽﾊﾞｰの表示(&S)", "ステータスバーを表示する"},
    {.id = kCmPartsBar,
     .text = "ﾊﾟｰﾂﾊﾞｰの表示(&P)",
     .hint = "部品のツールバーを表示する",
     .large_picture = 2248,
     .shown_large_picture = 2249,
     .shown_small_picture = 2118},
    {kCmBigIcons, "大きいｱｲｺﾝ(&L)", "ツールバーのアイコンを大きくする"},
    {kMenuZoom, "回路図の拡大／縮小(&E)", "回路図の表示倍率を変更する"},
    {kCmZoomModeToggle, "拡大／縮小ﾓｰﾄﾞにする(&C)", "クリックで回路図を拡大、縮小するモードにする"},
    {kCmSetStandardZoom, "現在の表示を標準表示倍率に設定する(&N)",
     "現在の表示倍率を標準表示倍率にする"},
    {kCmResetStandardZoom, "標準表示倍率の設定を基準(100%)に戻す(&S)",
     "標準表示倍率を１００％に戻す"},
    {kCmJisSymbols, "部品表示をJISに準拠(&J)",
     "抵抗やダイオード、スイッチなどの部品の形をＪＩＳに準拠した表示に変えます"},
    {kCmJunctionSize, "接合点の大きさを変更(&J)", "接合点の大きさを変更する"},
    {kCmShowFreeTerminals, "未接続端子の表示(&F)", "何も接続されていない端子を表示する"},
    {kMenuGrid, "ｸﾞﾘｯﾄﾞ表示の変更(&G)", "回路図の編集画面のグリッドの表示を変更する"},
    {kCmFineGrid, "細いｸﾞﾘｯﾄﾞの表示(&G)", "回路図の編集画面に細いグリッドを表示する"},
    {kMenuCoarseGrid, "太いｸﾞﾘｯﾄﾞの間隔を変更(&R)", "太いグリッドの間隔を変更する"},
    {kCmCoarseGrid50, "5ﾄﾞｯﾄ間隔(&5)", "太いグリッドを５ドット間隔で表示する"},
    {kCmCoarseGrid60, "6ﾄﾞｯﾄ間隔(&6)", "太いグリッドを６ドット間隔で表示する"},
    {kCmCoarseGrid100, "10ﾄﾞｯﾄ間隔(&1)", "太いグリッドを１０ドット間隔で表示する"},
    {kCmCoarseGrid120, "12ﾄﾞｯﾄ間隔(&2)", "太いグリッドを１２ドット間隔で表示する"},
    {kCmCoarseGridNone, "表示しない(&0)", "太いグリッドは表示しない"},
    {kMenuInstrumentColors, "機器の色の選択(&I)", "計測機器の配色を選ぶ"},
    {kCmColorGrey, "ｸﾞﾚｰ(&G)", "グレー色系の計測機器を選ぶ"},
    {kCmColorBlue, "ﾌﾞﾙｰ(&B)", "青色系の計測機器を選ぶ"},
    {kCmColorIvory, "ｱｲﾎﾞﾘｰ(&I)", "アイボリー色系の計測機器を選ぶ"},
    {kCmColorUser, "ﾕｰｻﾞ指定色(&U)", "USRCOLOR.REFファイルで指定した色の計測機器を選ぶ"},
    {kCmBackColor, "回路図の背景色の設定(&C)...", "回路図の背景色を設定する"},

    // Options.
    {kMenuOptions, "ｵﾌﾟｼｮﾝ(&O)", "アプリケーションの動作を設定する"},
    {kMenuLoadOptions, "回路ﾌｧｲﾙから読込む情報(&L)",
     "回路ファイルを読み込むときに復元する情報を選ぶ"},
    {kCmLoadInstruments, "計測機器を読込む", "回路ファイルから計測機器の設定を読み込む"},
    {kCmLoadWindowState, "ｳｨﾝﾄﾞｳの状態を読込む",
     "回路ファイルからウインドウの位置、大きさを読み込む"},
    {kCmLoadBarState, "ｺﾝﾄﾛｰﾙﾊﾞｰの状態を読込む", "回路ファイルからツールバーの状態を読み込む"},
    {kCmArrowCursor, "ﾏｳｽｶｰｿﾙを矢印にする(&A)", "通常のマウスカーソルの形を矢印の形に変える"},
    {kCmMonoBitmap, "ｺﾋﾟｰする回路図をﾓﾉｸﾛにする(&M)", "コピーする回路図をモノクロにする"},
    {kMenuInterval, "ﾃｽﾀの表示間隔の変更(&T)", "ディジタルテスタの表示を更新する間隔を変更する"},
    {kCmInterval50, "50ms   (&1)", "ディジタルテスタの表示を５０ｍｓごとに更新する"},
    {kCmInterval200, "200ms  (&2)", "ディジタルテスタの表示を２００ｍｓごとに更新する"},
    {kCmInterval500, "500ms  (&3)", "ディジタルテスタの表示を５００ｍｓごとに更新する"},
    {kCmInterval1000, "1000ms (&4)", "ディジタルテスタの表示を１０００ｍｓごとに更新する"},
    {kCmInterval2000, "2000ms (&5)", "ディジタルテスタの表示を２０００ｍｓごとに更新する"},
    {kCmIntervalStop, "停止     (&0)", "ディジタルテスタの表示の更新を停止する"},
    {kCmAnalysisReset, "ﾘｾｯﾄ   (&R)", "回路の解析をはじめからやり直す"},
    {kCmSaveStateFlag, "終了時の状態を保存(&S)",
     "アプリケーション終了時のウインドウの位置、大きさを保存する場合選択する"},

    // Help.
    {kMenuHelp, "ﾍﾙﾌﾟ(&H)", "ヘルプやガイドを表示する"},
    {kCmHelp, "Zolvemberanthのﾍﾙﾌﾟ(&C)", "Zolvemberanthのヘルプを表示する", 2239},
    {kCmGuide, "Zolvemberanth活用ｶﾞｲﾄﾞ(&I)", "Zolvemberanthの活用ガイドを開く"},
    {kCmAbout, "Zolvemberanth について(&A)...", "Zolvemberanthのバージョン情報を表示する"},

    // Only in the context menus: zoom mode's menu, then the tools' and the
    // selection's items.
    {kCmZoomIn, "拡大する(&P)", "クリックした所を中心に回路図を拡大する"},
    {kCmZoomOut, "縮小する(&D)", "クリックした所を中心に回路図を縮小する"},
    {kCmZoom200, "200%(&2)", "回路図を２００％で表示する"},
    {kCmZoom140, "140%(&4)", "回路図を１４０％で表示する"},
    {kCmZoom100, "100%(&1)", "回路図を１００％で表示する"},
    {kCmZoom80, "80%(&8)", "回路図を８０％で表示する"},
    {kCmZoom40, "40%(&4)", "回路図を４０％で表示する"},
    {kCmZoomEnd, "拡大/縮小を終了(&E)", "拡大、縮小モードを終了する"},
    {kCmRotate, "部品の回転(&R)", "選択した部品を回転する"},
    {kCmPolarity, "極性の反転(&M)", "選択した部品の極性を反転する"},
    {kCmSelectTool, "道具を戻す(&B)", "道具、部品を箱に戻す", 0, kToolEdit, true},
    {kCmRedraw, "再描画(&R)", "回路図を描き直す"},
    {kCmPasteBufferD, "削除した部品を戻す(&R)", "前回削除した配線、部品を戻して使う"},
    {kCmPasteBufferC, "ｺﾋﾟｰした部品を使う(&R)", "前回移動、コピーした配線、部品をもう一度使う"},
    {kCmNewText, "ﾃｷｽﾄを書く(&W)", "回路図に文字を書く"},
    {kCmZoomStandard, "標準表示倍率にする(&N)", "回路図を標準表示倍率で表示する"},
    {kCmZoom60, "表示倍率を60%にする(&6)", "回路図を６０％で表示する"},
    {kCmGroupCode, "ｽｲｯﾁ連動の設定(&S)", "選択したスイッチを連動させる"},
    {kCmReleaseGroupCode, "ｽｲｯﾁ連動の解除(&R)", "選択したスイッチの連動を解除する"},

    // Hints without a menu item of the frame: the zoom menu's heading, the
    // accelerator-only zoom steps, the digital tester's own menu and the
    // print preview's oscilloscope button.
    {kZoomPopupMenuId, nullptr, "回路図の表示倍率を変更する"},
    {kCmZoomLarger, nullptr, "回路図を一段大きく表示する"},
    {kCmZoomSmaller, nullptr, "回路図を一段小さく表示する"},
    {source_id::kTesterDigitsMenu, nullptr, "ディジタルテスタの表示桁数を設定する"},
    {source_id::kCmTesterDigits3, nullptr, "ディジタルテスタを３桁で表示する"},
    {source_id::kCmTesterDigits4, nullptr, "ディジタルテスタを４桁で表示する"},
    {source_id::kCmTesterDigits5, nullptr, "ディジタルテスタを５桁で表示する"},
    {source_id::kCmTesterDigits6, nullptr, "ディジタルテスタを６桁で表示する"},
    {source_id::kCmTesterDigits7, nullptr, "ディジタルテスタを７桁で表示する"},
    {source_id::kCmTesterMeter, nullptr, "電流計と電圧計を切り替える"},
    {source_id::kCmTesterSingleStep, nullptr, "回路の解析を１ステップずつ実行する"},
    {source_id::kCmTesterStepTime, nullptr, "回路の解析のステップ時間を設定する"},
    {source_id::kCmTesterHold, nullptr, "ディジタルテスタの表示をホールドする"},
    {source_id::kCmTesterReset, nullptr, "回路の解析をリセットする"},
    {source_id::kCmTesterClose, nullptr, "ディジタルテスタの使用を終了する"},
    {kCmPreviewScopeEnlarge, nullptr, "オシロスコープを大きく印刷する"},
};

// Row pointers sorted by id, for the lookups.
const std::vector<const CommandRow*>& ById() {
  // A function-local static is built once, on the first lookup, and C++ makes that first
  // initialisation safe against concurrent callers.
  static const std::vector<const CommandRow*> index = [] {
    std::vector<const CommandRow*> v;
    // The pointers refer into kRows, which has static storage, so they never dangle.
    for (const CommandRow& row : kRows) v.push_back(&row);
    // std::sort is not stable, so if two rows ever shared an id, which of them FindCommand returns
    // would not be fixed.
    std::sort(v.begin(), v.end(),
              [](const CommandRow* a, const CommandRow* b) { return a->id < b->id; });
    return v;
  }();
  // Later calls return the same vector without sorting again.
  return index;
}

}  // namespace

// The span keeps declaration order, not id order: menu rows first, then the context-menu rows,
// then the hint-only rows.
std::span<const CommandRow> CommandTable() { return kRows; }

const CommandRow* FindCommand(int id) {
  const auto& index = ById();
  // The comparator takes a row pointer and a bare id, so no dummy row is needed, and the search
  // yields the first row whose id is not below `id`.
  const auto it = std::lower_bound(index.begin(), index.end(), id,
                                   [](const CommandRow* row, int v) { return row->id < v; });
  // Example: with ids 10, 20 and 30, asking for 25 lands on 30, which does not match, so null is
  // returned; asking for 40 reaches end and also gives null.
  return it != index.end() && (*it)->id == id ? *it : nullptr;
}

const char* CommandHint(int id) {
  const CommandRow* row = FindCommand(id);
  // Example: kCmFileSaveAs has a row with a hint, so its hint is returned, while an id with no row
  // gives null.
  return row ? row->hint : nullptr;
}

const char* CommandText(int id) {
  const CommandRow* row = FindCommand(id);
  // Hint-only rows such as kCmZoomLarger have a row but null text, so this returns null even
  // though FindCommand finds the row.
  return row ? row->text : nullptr;
}

}  // namespace zb
