* Parameter lists of the model families. The list names each family's
* library file; then one block per listed file, in list order, with one
* row per double of the family's parameter record: name, default, comment.
* A diode's BV default is the voltage at which 10 mA flows.
.Diod.lib
.Led.lib
.Zd.lib
.Tr.lib
.JFet.lib
.MFet.lib
.OpAmp.lib
.
.{---}
IS	1e-14	飽和電流
N	1	放出係数
RS	0	直列抵抗
CJO	3e-12	ゼロバイアス接合容量
VJ	1	接合電位
M	0.5	接合傾斜係数
FC	0.5	順バイアス空乏容量係数
TT	0	走行時間
BV	50	逆降伏電圧
IBV	1e-10	降伏電圧での電流
.{---}
IS	1e-14	飽和電流
N	2.5846	放出係数
RS	0	直列抵抗
CJO	1e-11	ゼロバイアス接合容量
VJ	1	接合電位
M	0.5	接合傾斜係数
FC	0.5	順バイアス空乏容量係数
TT	0	走行時間
BV	30	逆降伏電圧
IBV	1e-10	降伏電圧での電流
.{---}
IS	1e-14	飽和電流
N	1	放出係数
RS	0	直列抵抗
CJO	7e-12	ゼロバイアス接合容量
VJ	1	接合電位
M	0.5	接合傾斜係数
FC	0.5	順バイアス空乏容量係数
TT	0	走行時間
BV	4.7	逆降伏電圧
IBV	1e-10	降伏電圧での電流
.{---}
IS	1e-14	飽和電流
IK	0	hFE低下の屈曲電流
NK	0	低電流でのhFE低下指数
BF	180	順方向電流増幅率
NF	1	順方向放出係数
VAF	150	順方向アーリー電圧
BR	4	逆方向電流増幅率
NR	1	逆方向放出係数
VAR	30	逆方向アーリー電圧
RB	30	ベース抵抗
RC	0	コレクタ抵抗
RE	0	エミッタ抵抗
CJE	5e-12	BE接合容量
CJC	3e-12	BC接合容量
CFIX	0	固定容量
VJE	0.75	BE接合電位
VJC	0.75	BC接合電位
MJE	0.33	BE接合傾斜係数
MJC	0.33	BC接合傾斜係数
FC	0.5	順バイアス空乏容量係数
TF	0	順方向走行時間
TR	0	逆方向走行時間
.{---}
BETA	0.001	相互コンダクタンス係数
VTO	-2	しきい値電圧
LAMBDA	0.01	チャネル長変調
IS	1e-14	ゲート接合飽和電流
N	1	ゲート接合放出係数
RD	0	ドレイン抵抗
RS	0	ソース抵抗
CGD	2e-12	ゲート・ドレイン間容量
CGS	3e-12	ゲート・ソース間容量
VJ	1	ゲート接合電位
M	0.5	ゲート接合傾斜係数
FC	0.5	順バイアス空乏容量係数
TT	0	ゲート接合走行時間
.{---}
BETA	0.004	相互コンダクタンス係数
VTO	1.5	しきい値電圧
LAMBDA	0.01	チャネル長変調
RD	0	ドレイン抵抗
RG	0	ゲート抵抗
RS	0	ソース抵抗
CGD	1.5e-12	ゲート・ドレイン間容量
CGS	1.5e-12	ゲート・ソース間容量
CGB	3e-12	ゲート・バックゲート間容量
IS	1e-13	ボディダイオード飽和電流
N	1	ボディダイオード放出係数
RB	0	ボディ抵抗
CDS	2e-12	ドレイン・ソース間容量
VJ	1	ボディ接合電位
M	0.5	ボディ接合傾斜係数
FC	0.5	順バイアス空乏容量係数
TT	0	ボディダイオード走行時間
.{---}
AV	10000	開ループ利得
VOS	0	入力オフセット電圧
IOS	0	入力オフセット電流
IB	0	入力バイアス電流
RIN	-1	入力抵抗(負は無し)
ROUT	0	出力抵抗
VSATP	1	正側の飽和電圧差
VSATN	1	負側の飽和電圧差
SR	3	スルーレート(負は無限大)
FP1	100	第1ポール周波数(負は無し)
FP2	-1	第2ポール周波数(負は無し)
FP3	-1	第3ポール周波数(負は無し)
