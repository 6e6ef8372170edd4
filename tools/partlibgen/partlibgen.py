#!/usr/bin/env python3
"""Writes the parts library's shipped data: the part-model dialogs'
definition tables data/VeZid/PtsDlDef.txt and data/VeZid/PtsPrDef.txt, the
families' parameter lists data/default.plb and the seven model libraries
data/Library/*.lib.

The library models are fitted here, in closed form, to typical figures of
common multi-source parts as their public datasheets give them; each model
carries its figures as comment lines, so a fit can be reviewed against what
it was fitted to.  The model names are our own.  Run from anywhere:

    python3 tools/partlibgen/partlibgen.py            # writes every file
    python3 tools/partlibgen/partlibgen.py --check    # fails if one is stale

Every file is CP932 with CR LF line ends.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "data")

VT = 0.026  # the engine's thermal voltage


def num(v):
    """A value as the library files write it: plain, 6 significant digits."""
    if v == 0:
        return "0"
    text = "%.6g" % v
    if "e" in text:
        mant, exp = text.split("e")
        if "." in mant:
            mant = mant.rstrip("0").rstrip(".")
        text = mant + "e" + str(int(exp))
    elif "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


# ---------------------------------------------------------------------------
# Parameter lists: name, default, unit, comment word (one word, no blanks),
# and the limits the parameter window holds a typed value to.

DIODE_PARAMS = [
    ("IS", 1e-14, "A", "飽和電流", 1e-20, 1.0),
    ("N", 1.0, "-", "放出係数", 0.1, 20.0),
    ("RS", 0.0, "Ω", "直列抵抗", 0.0, 1e3),
    ("CJO", 3e-12, "F", "ゼロバイアス接合容量", 0.0, 1e-6),
    ("VJ", 1.0, "V", "接合電位", 0.1, 5.0),
    ("M", 0.5, "-", "接合傾斜係数", 0.01, 0.99),
    ("FC", 0.5, "-", "順バイアス空乏容量係数", 0.0, 0.95),
    ("TT", 0.0, "s", "走行時間", 0.0, 1e-3),
    ("BV", 50.0, "V", "逆降伏電圧", 0.1, 1e4),
    ("IBV", 1e-10, "A", "降伏電圧での電流", 1e-20, 1.0),
]

# The default model of a new part gives the breakdown as the voltage at
# 10 mA; these are the values of a part placed without the library.
ZENER_DEFAULTS = {"CJO": 7e-12, "BV": 4.7}
LED_DEFAULTS = {"N": 2.5846, "CJO": 1e-11, "BV": 30.0}

TRANSISTOR_PARAMS = [
    ("IS", 1e-14, "A", "飽和電流", 1e-20, 1.0),
    ("IK", 0.0, "A", "hFE低下の屈曲電流", 0.0, 1e3),
    ("NK", 0.0, "-", "低電流でのhFE低下指数", 0.0, 2.0),
    ("BF", 180.0, "-", "順方向電流増幅率", 1.0, 1e5),
    ("NF", 1.0, "-", "順方向放出係数", 0.1, 10.0),
    ("VAF", 150.0, "V", "順方向アーリー電圧", 0.0, 1e4),
    ("BR", 4.0, "-", "逆方向電流増幅率", 0.01, 1e3),
    ("NR", 1.0, "-", "逆方向放出係数", 0.1, 10.0),
    ("VAR", 30.0, "V", "逆方向アーリー電圧", 0.0, 1e4),
    ("RB", 30.0, "Ω", "ベース抵抗", 0.0, 1e4),
    ("RC", 0.0, "Ω", "コレクタ抵抗", 0.0, 1e4),
    ("RE", 0.0, "Ω", "エミッタ抵抗", 0.0, 1e4),
    ("CJE", 5e-12, "F", "BE接合容量", 0.0, 1e-6),
    ("CJC", 3e-12, "F", "BC接合容量", 0.0, 1e-6),
    ("CFIX", 0.0, "F", "固定容量", 0.0, 1e-6),
    ("VJE", 0.75, "V", "BE接合電位", 0.1, 5.0),
    ("VJC", 0.75, "V", "BC接合電位", 0.1, 5.0),
    ("MJE", 0.33, "-", "BE接合傾斜係数", 0.01, 0.99),
    ("MJC", 0.33, "-", "BC接合傾斜係数", 0.01, 0.99),
    ("FC", 0.5, "-", "順バイアス空乏容量係数", 0.0, 0.95),
    ("TF", 0.0, "s", "順方向走行時間", 0.0, 1e-3),
    ("TR", 0.0, "s", "逆方向走行時間", 0.0, 1e-3),
]

JFET_PARAMS = [
    ("BETA", 1e-3, "A/V2", "相互コンダクタンス係数", 1e-9, 1e3),
    ("VTO", -2.0, "V", "しきい値電圧", -100.0, 100.0),
    ("LAMBDA", 0.01, "1/V", "チャネル長変調", 0.0, 1.0),
    ("IS", 1e-14, "A", "ゲート接合飽和電流", 1e-20, 1.0),
    ("N", 1.0, "-", "ゲート接合放出係数", 0.1, 10.0),
    ("RD", 0.0, "Ω", "ドレイン抵抗", 0.0, 1e4),
    ("RS", 0.0, "Ω", "ソース抵抗", 0.0, 1e4),
    ("CGD", 2e-12, "F", "ゲート・ドレイン間容量", 0.0, 1e-6),
    ("CGS", 3e-12, "F", "ゲート・ソース間容量", 0.0, 1e-6),
    ("VJ", 1.0, "V", "ゲート接合電位", 0.1, 5.0),
    ("M", 0.5, "-", "ゲート接合傾斜係数", 0.01, 0.99),
    ("FC", 0.5, "-", "順バイアス空乏容量係数", 0.0, 0.95),
    ("TT", 0.0, "s", "ゲート接合走行時間", 0.0, 1e-3),
]

MOSFET_PARAMS = [
    ("BETA", 4e-3, "A/V2", "相互コンダクタンス係数", 1e-9, 1e4),
    ("VTO", 1.5, "V", "しきい値電圧", -100.0, 100.0),
    ("LAMBDA", 0.01, "1/V", "チャネル長変調", 0.0, 1.0),
    ("RD", 0.0, "Ω", "ドレイン抵抗", 0.0, 1e4),
    ("RG", 0.0, "Ω", "ゲート抵抗", 0.0, 1e4),
    ("RS", 0.0, "Ω", "ソース抵抗", 0.0, 1e4),
    ("CGD", 1.5e-12, "F", "ゲート・ドレイン間容量", 0.0, 1e-6),
    ("CGS", 1.5e-12, "F", "ゲート・ソース間容量", 0.0, 1e-6),
    ("CGB", 3e-12, "F", "ゲート・バックゲート間容量", 0.0, 1e-6),
    ("IS", 1e-13, "A", "ボディダイオード飽和電流", 1e-20, 1.0),
    ("N", 1.0, "-", "ボディダイオード放出係数", 0.1, 10.0),
    ("RB", 0.0, "Ω", "ボディ抵抗", 0.0, 1e4),
    ("CDS", 2e-12, "F", "ドレイン・ソース間容量", 0.0, 1e-6),
    ("VJ", 1.0, "V", "ボディ接合電位", 0.1, 5.0),
    ("M", 0.5, "-", "ボディ接合傾斜係数", 0.01, 0.99),
    ("FC", 0.5, "-", "順バイアス空乏容量係数", 0.0, 0.95),
    ("TT", 0.0, "s", "ボディダイオード走行時間", 0.0, 1e-3),
]

OPAMP_PARAMS = [
    ("AV", 10000.0, "-", "開ループ利得", 1.0, 1e9),
    ("VOS", 0.0, "V", "入力オフセット電圧", -1.0, 1.0),
    ("IOS", 0.0, "A", "入力オフセット電流", -1e-3, 1e-3),
    ("IB", 0.0, "A", "入力バイアス電流", -1e-3, 1e-3),
    ("RIN", -1.0, "Ω", "入力抵抗(負は無し)", -1.0, 1e15),
    ("ROUT", 0.0, "Ω", "出力抵抗", 0.0, 1e6),
    ("VSATP", 1.0, "V", "正側の飽和電圧差", 0.0, 50.0),
    ("VSATN", 1.0, "V", "負側の飽和電圧差", 0.0, 50.0),
    ("SR", 3.0, "V/us", "スルーレート(負は無限大)", -1.0, 1e4),
    ("FP1", 100.0, "Hz", "第1ポール周波数(負は無し)", -1.0, 1e10),
    ("FP2", -1.0, "Hz", "第2ポール周波数(負は無し)", -1.0, 1e10),
    ("FP3", -1.0, "Hz", "第3ポール周波数(負は無し)", -1.0, 1e10),
]


def with_defaults(params, changes):
    return [(n, changes.get(n, d), u, c, lo, hi) for (n, d, u, c, lo, hi) in params]


# Families: library file (= default.plb section name), parameter list, type
# keyword and the comment a type row of each sub-type carries.
FAMILIES = [
    ("Diod.lib", DIODE_PARAMS),
    ("Led.lib", with_defaults(DIODE_PARAMS, LED_DEFAULTS)),
    ("Zd.lib", with_defaults(DIODE_PARAMS, ZENER_DEFAULTS)),
    ("Tr.lib", TRANSISTOR_PARAMS),
    ("JFet.lib", JFET_PARAMS),
    ("MFet.lib", MOSFET_PARAMS),
    ("OpAmp.lib", OPAMP_PARAMS),
]

# What a part placed with the library shows: the same as a part placed
# without it.
BLOCK_NAME = "{---}"


# ---------------------------------------------------------------------------
# Fits.

def diode_forward(points):
    """IS, N and RS through three forward points (V, I): V = N VT ln(I / IS)
    + RS I is linear in N VT, N VT ln IS and RS."""
    rows = [[math.log(i), -1.0, i, v] for (v, i) in points]
    # Gaussian elimination on the 3 x 4 system.
    for c in range(3):
        p = max(range(c, 3), key=lambda r: abs(rows[r][c]))
        rows[c], rows[p] = rows[p], rows[c]
        for r in range(3):
            if r != c:
                f = rows[r][c] / rows[c][c]
                rows[r] = [a - f * b for a, b in zip(rows[r], rows[c])]
    a, b, rs = (rows[k][3] / rows[k][k] for k in range(3))
    n = a / VT
    assert rs >= 0.0 and n > 0.0, points
    return math.exp(b / a), n, rs


def diode_forward_n1(points):
    """IS and RS through two forward points with N = 1."""
    (v1, i1), (v2, i2) = points
    # v = VT ln(i / IS) + RS i at both points.
    rs = ((v2 - v1) - VT * math.log(i2 / i1)) / (i2 - i1)
    assert rs >= 0.0, points
    return i1 / math.exp((v1 - rs * i1) / VT), 1.0, rs


def junction_cjo(c, v_reverse, vj, m):
    """The zero-bias capacitance of a junction with capacitance c at a
    reverse voltage."""
    return c * (1.0 + v_reverse / vj) ** m


def forward_cj(cj0, vj, m, fc, v):
    """A junction's depletion capacitance at forward voltage v (the engine's
    linear extension above fc vj)."""
    if v <= fc * vj:
        return cj0 / (1.0 - v / vj) ** m
    return cj0 * (m * v / vj + 1.0 - (1.0 + m) * fc) / (1.0 - fc) ** (1.0 + m)


class Model:
    def __init__(self, name, word, type_comment, description, figures, values):
        self.name = name
        self.word = word
        self.type_comment = type_comment
        self.description = description
        self.figures = figures
        self.values = values
        self.notes = []


def diode_model(name, word, sub, description, figs, vf, ct, bv, trr):
    """vf: three (V, I) forward points; ct: (C, VR); bv: (breakdown, IBV);
    trr: recovery time (IF = IR) or 0."""
    is_, n, rs = diode_forward(vf)
    vj, m = 1.0, 0.5
    cjo = junction_cjo(ct[0], ct[1], vj, m)
    tt = trr / 0.72306 if trr else 0.0
    values = {"IS": is_, "N": n, "RS": rs, "CJO": cjo, "VJ": vj, "M": m, "FC": 0.5, "TT": tt,
              "BV": bv[0], "IBV": bv[1]}
    return Model(name, word, sub, description, figs, values)


def zener_model(name, word, sub, description, figs, vf2, vz, izt, ct):
    """N = 1; IS and RS through two forward points; BV so that VZ flows IZT."""
    is_, n, rs = diode_forward_n1(vf2)
    ibv = 1e-10
    bv = vz - rs * izt - n * VT * math.log(izt / ibv)
    vj, m = 1.0, 0.5
    zz = n * VT / izt + rs
    values = {"IS": is_, "N": n, "RS": rs, "CJO": junction_cjo(ct[0], ct[1], vj, m), "VJ": vj,
              "M": m, "FC": 0.5, "TT": 0.0, "BV": bv, "IBV": ibv}
    m = Model(name, word, sub, description, figs, values)
    m.notes = ["dynamic impedance at IZT %s ohm (N = 1 keeps the forward curve)" % num(round(zz, 1))]
    return m


def led_model(name, word, colour, description, figs, vf, ct, bv):
    is_, n, rs = diode_forward(vf)
    vj, m = 1.0, 0.5
    values = {"IS": is_, "N": n, "RS": rs, "CJO": junction_cjo(ct[0], ct[1], vj, m), "VJ": vj,
              "M": m, "FC": 0.5, "TT": 0.0, "BV": bv[0], "IBV": bv[1]}
    return Model(name, word, colour, description, figs, values)


def transistor_model(name, word, description, figs, hfe1, hfe2, vbe, ft, cob, cib, vaf,
                     rb, re=0.0):
    """hfe1 = (hFE, IC, VCE) at the working point, hfe2 = (hFE, IC) at high
    current, vbe = (VBE, IC, VCE), ft = (fT, IC, VCE), cob = (C, VCB),
    cib = (C, VEB)."""
    h1, ic1, vce1 = hfe1
    h2, ic2 = hfe2
    # The gain is BF / (1 + IT / IK) (1 + VCE / VAF), the knee taken at the
    # transport current IT = IC / (1 + VCE / VAF); both points at VCE1.
    k = 1.0 + vce1 / vaf
    r = h2 / h1
    ik = (r * ic2 - ic1) / (1.0 - r) / k
    bf = h1 / k * (1.0 + ic1 / k / ik)
    vj, mj, fc = 0.75, 0.33, 0.5
    cjc = junction_cjo(cob[0], cob[1], vj, mj)
    cje = junction_cjo(cib[0], cib[1], vj, mj)
    v_be, ic_be, vce_be = vbe
    k_be = 1.0 + vce_be / vaf
    beta_be = bf / (1.0 + ic_be / k_be / ik) * k_be
    vj_be = v_be - ic_be / beta_be * rb - ic_be * (1.0 + 1.0 / beta_be) * re
    is_ = ic_be / (k_be * math.exp(vj_be / VT))
    # fT = gm / (2 pi (Cpi + Cmu)) with Cpi = Cje(VBE) + TF gm at the fT point.
    f_t, ic_t, vce_t = ft
    gm = ic_t / VT
    vbe_t = VT * math.log(ic_t / is_)
    c_mu = cjc / (1.0 + (vce_t - vbe_t) / vj) ** mj
    c_je = forward_cj(cje, vj, mj, fc, vbe_t)
    tf = (gm / (2.0 * math.pi * f_t) - c_mu - c_je) / gm
    assert tf > 0.0, name
    values = {"IS": is_, "IK": ik, "NK": 0.0, "BF": bf, "NF": 1.0, "VAF": vaf, "BR": 4.0,
              "NR": 1.0, "VAR": 30.0, "RB": rb, "RC": 0.0, "RE": re, "CJE": cje, "CJC": cjc,
              "CFIX": 0.0, "VJE": vj, "VJC": vj, "MJE": mj, "MJC": mj, "FC": fc, "TF": tf,
              "TR": 0.0}
    return Model(name, word, "NPN" if word > 0 else "PNP", description, figs, values)


def jfet_model(name, word, description, figs, idss, vgs_off, vds, lam, ciss, crss, igss):
    """Square law: IDSS = BETA VTO^2 (1 + LAMBDA VDS)."""
    beta = idss / (vgs_off ** 2 * (1.0 + lam * vds))
    vj, m = 1.0, 0.5
    cgd = junction_cjo(crss, vds, vj, m)  # at VGS 0 the gate sits VDS below the drain
    values = {"BETA": beta, "VTO": vgs_off, "LAMBDA": lam, "IS": igss / 2.0, "N": 1.0, "RD": 0.0,
              "RS": 0.0, "CGD": cgd, "CGS": ciss - crss, "VJ": vj, "M": m, "FC": 0.5, "TT": 0.0}
    model = Model(name, word, "Nch" if word > 0 else "Pch", description, figs, values)
    model.notes = ["|Yfs| at VGS 0 V %s mS" % num(round(2e3 * idss / abs(vgs_off), 2))]
    return model


def mosfet_model(name, word, description, figs, vth, ith, rdson, vgs_on, id_on, ciss, coss,
                 crss, vds_c, lam, body_vf):
    """BETA from RDS(on) at its drain current in the triode region, ID = BETA
    (VOV VDS - VDS^2 / 2)(1 + LAMBDA VDS) with VDS = RDS(on) ID; VTO below
    VGS(th) by the overdrive that carries ITH: VGS(th) = VTO + sqrt(2 ITH /
    BETA). The
    capacitances as the dialog measures them: Crss = CGD, Coss = CGD + the
    body diode's capacitance at VDS, Ciss = CGD + CGS + the body diode's."""
    s = 1.0 if word > 0 else -1.0
    vto = vth
    vds = rdson * id_on
    for _ in range(50):
        vov = abs(vgs_on - vto)
        beta = id_on / ((vov * vds - vds * vds / 2.0) * (1.0 + lam * vds))
        vto = vth - s * math.sqrt(2.0 * ith / beta)
    vj, m = 0.8, 0.5
    c_body = coss - crss
    cds = junction_cjo(c_body, vds_c, vj, m)
    is_ = body_vf[1] / math.exp(body_vf[0] / VT)
    values = {"BETA": beta, "VTO": vto, "LAMBDA": lam, "RD": 0.0, "RG": 0.0, "RS": 0.0,
              "CGD": crss, "CGS": ciss - crss - c_body, "CGB": 0.0, "IS": is_, "N": 1.0,
              "RB": 0.0, "CDS": cds, "VJ": vj, "M": m, "FC": 0.5, "TT": 0.0}
    model = Model(name, word, "Nch" if word > 0 else "Pch", description, figs, values)
    model.notes = ["VTO %s V, the square law through VGS(th) and RDS(on)" % num(round(vto, 3))]
    return model


def opamp_model(name, word, description, figs, av, gbw, sr, vos, ios, ib, rin, rout,
                swing, supply, f2):
    head = supply - swing
    values = {"AV": av, "VOS": vos, "IOS": ios, "IB": ib, "RIN": rin, "ROUT": rout,
              "VSATP": head, "VSATN": head, "SR": sr, "FP1": gbw / av, "FP2": f2, "FP3": -1.0}
    return Model(name, word, "入力ﾀｲﾌﾟ(0=BTr,1=JFET,2=MOS)", description, figs, values)


DIODES = [
    diode_model(
        "GP100", 0, "100mA", "汎用小信号ダイオード(100mA級)",
        ["VF 0.62 V at 1 mA, 0.73 V at 10 mA, 0.88 V at 100 mA",
         "CT 3 pF at VR 0 V", "VRRM 80 V, trr 10 ns (IF = IR = 10 mA)"],
        [(0.62, 1e-3), (0.73, 10e-3), (0.88, 100e-3)], (3e-12, 0.0), (100.0, 1e-10), 10e-9),
    diode_model(
        "SW4N", 1, "ｽｲｯﾁﾝｸﾞ", "高速スイッチングダイオード",
        ["VF 0.60 V at 1 mA, 0.72 V at 10 mA, 0.93 V at 100 mA",
         "CT 2 pF at VR 0 V", "VRRM 100 V, trr 4 ns (IF = IR = 10 mA, to 1 mA)"],
        [(0.60, 1e-3), (0.72, 10e-3), (0.93, 100e-3)], (2e-12, 0.0), (120.0, 1e-10), 4e-9),
    diode_model(
        "RECT1A", 2, "1A", "整流用ダイオード(1A, 1000V級)",
        ["VF 0.62 V at 10 mA, 0.72 V at 100 mA, 0.93 V at 1 A",
         "CJ 15 pF at VR 4 V", "VRRM 1000 V, trr about 2 us (standard recovery)"],
        [(0.62, 10e-3), (0.72, 100e-3), (0.93, 1.0)], (15e-12, 4.0), (1100.0, 1e-10), 2e-6),
    diode_model(
        "RECT10A", 3, "10A", "整流用ダイオード(10A, 1000V級)",
        ["VF 0.65 V at 100 mA, 0.75 V at 1 A, 1.0 V at 10 A",
         "CJ 100 pF at VR 4 V", "VRRM 1000 V, trr about 2.5 us (standard recovery)"],
        [(0.65, 0.1), (0.75, 1.0), (1.0, 10.0)], (100e-12, 4.0), (1100.0, 1e-10), 2.5e-6),
]

ZENERS = [
    zener_model(
        "ZD5V1S", 0, "200mW", "定電圧ダイオード 5.1V 200mW",
        ["VZ 5.1 V at IZT 5 mA (datasheet ZZT typ 30 ohm)",
         "VF 0.75 V at 1 mA, 0.90 V at 10 mA", "CT 120 pF at VR 0 V"],
        [(0.75, 1e-3), (0.90, 10e-3)], 5.1, 5e-3, (120e-12, 0.0)),
    zener_model(
        "ZD9V1", 1, "500mW", "定電圧ダイオード 9.1V 500mW",
        ["VZ 9.1 V at IZT 5 mA (datasheet ZZT typ 10 ohm)",
         "VF 0.72 V at 1 mA, 0.85 V at 10 mA", "CT 80 pF at VR 0 V"],
        [(0.72, 1e-3), (0.85, 10e-3)], 9.1, 5e-3, (80e-12, 0.0)),
    zener_model(
        "ZD12W1", 2, "1W", "定電圧ダイオード 12V 1W",
        ["VZ 12 V at IZT 21 mA (datasheet ZZT typ 9 ohm)",
         "VF 0.78 V at 10 mA, 1.0 V at 200 mA", "CT 150 pF at VR 0 V"],
        [(0.78, 10e-3), (1.0, 200e-3)], 12.0, 21e-3, (150e-12, 0.0)),
    zener_model(
        "ZD24W5", 3, "5W", "定電圧ダイオード 24V 5W",
        ["VZ 24 V at IZT 50 mA (datasheet ZZT typ 5 ohm)",
         "VF 0.80 V at 100 mA, 1.0 V at 1 A", "CT 400 pF at VR 0 V"],
        [(0.80, 100e-3), (1.0, 1.0)], 24.0, 50e-3, (400e-12, 0.0)),
]

LEDS = [
    led_model(
        "LED-RED", 0, "赤色", "赤色LED(5mm)",
        ["VF 1.72 V at 1 mA, 1.90 V at 10 mA, 2.00 V at 20 mA",
         "C 20 pF at VR 0 V", "VR 5 V (rated); breakdown taken at 15 V"],
        [(1.72, 1e-3), (1.90, 10e-3), (2.00, 20e-3)], (20e-12, 0.0), (15.0, 10e-6)),
    led_model(
        "LED-YELLOW", 1, "黄色", "黄色LED(5mm)",
        ["VF 1.78 V at 1 mA, 1.96 V at 10 mA, 2.06 V at 20 mA",
         "C 20 pF at VR 0 V", "VR 5 V (rated); breakdown taken at 15 V"],
        [(1.78, 1e-3), (1.96, 10e-3), (2.06, 20e-3)], (20e-12, 0.0), (15.0, 10e-6)),
    led_model(
        "LED-GREEN", 2, "緑色", "緑色LED(5mm, 黄緑)",
        ["VF 1.85 V at 1 mA, 2.05 V at 10 mA, 2.15 V at 20 mA",
         "C 15 pF at VR 0 V", "VR 5 V (rated); breakdown taken at 15 V"],
        [(1.85, 1e-3), (2.05, 10e-3), (2.15, 20e-3)], (15e-12, 0.0), (15.0, 10e-6)),
    led_model(
        "LED-BLUE", 3, "青色", "青色LED(5mm)",
        ["VF 2.65 V at 1 mA, 2.95 V at 10 mA, 3.15 V at 20 mA",
         "C 40 pF at VR 0 V", "VR 5 V (rated); breakdown taken at 10 V"],
        [(2.65, 1e-3), (2.95, 10e-3), (3.15, 20e-3)], (40e-12, 0.0), (10.0, 10e-6)),
]

TRANSISTORS = [
    transistor_model(
        "NPN-GP", 1, "NPN汎用小信号トランジスタ(200mA級)",
        ["hFE 200 at IC 10 mA, VCE 1 V; hFE 100 at IC 100 mA",
         "VBE 0.70 V at IC 10 mA", "fT 300 MHz at IC 10 mA, VCE 20 V",
         "Cob 2.5 pF at VCB 5 V, Cib 8 pF at VEB 0.5 V", "VAF 100 V"],
        (200.0, 10e-3, 1.0), (100.0, 100e-3), (0.70, 10e-3, 1.0), (300e6, 10e-3, 20.0),
        (2.5e-12, 5.0), (8e-12, 0.5), 100.0, 10.0),
    transistor_model(
        "NPN-SW", 2, "NPNスイッチング用トランジスタ(600mA級)",
        ["hFE 150 at IC 150 mA, VCE 10 V; hFE 100 at IC 500 mA",
         "VBE 0.80 V at IC 150 mA", "fT 300 MHz at IC 20 mA, VCE 20 V",
         "Cob 5 pF at VCB 10 V, Cib 20 pF at VEB 0.5 V", "VAF 100 V"],
        (150.0, 150e-3, 10.0), (100.0, 500e-3), (0.80, 150e-3, 10.0), (300e6, 20e-3, 20.0),
        (5e-12, 10.0), (20e-12, 0.5), 100.0, 5.0),
    transistor_model(
        "NPN-1A", 3, "NPN中電力トランジスタ(1.5A級)",
        ["hFE 100 at IC 150 mA, VCE 2 V; hFE 40 at IC 1 A",
         "VBE 0.75 V at IC 150 mA", "fT 100 MHz at IC 50 mA, VCE 10 V",
         "Cob 15 pF at VCB 10 V, Cib 80 pF at VEB 0.5 V", "VAF 80 V"],
        (100.0, 150e-3, 2.0), (40.0, 1.0), (0.75, 150e-3, 2.0), (100e6, 50e-3, 10.0),
        (15e-12, 10.0), (80e-12, 0.5), 80.0, 2.0),
    transistor_model(
        "NPN-10A", 4, "NPN電力トランジスタ(10A級)",
        ["hFE 50 at IC 3 A, VCE 4 V; hFE 20 at IC 10 A",
         "VBE 1.0 V at IC 3 A", "fT 3 MHz at IC 500 mA, VCE 10 V",
         "Cob 200 pF at VCB 10 V, Cib 2 nF at VEB 0.5 V", "VAF 100 V"],
        (50.0, 3.0, 4.0), (20.0, 10.0), (1.0, 3.0, 4.0), (3e6, 0.5, 10.0),
        (200e-12, 10.0), (2e-9, 0.5), 100.0, 1.0, 0.05),
    transistor_model(
        "PNP-GP", -1, "PNP汎用小信号トランジスタ(200mA級)",
        ["hFE 180 at IC -10 mA, VCE -1 V; hFE 90 at IC -100 mA",
         "VBE -0.72 V at IC -10 mA", "fT 250 MHz at IC -10 mA, VCE -20 V",
         "Cob 4.5 pF at VCB -5 V, Cib 10 pF at VEB -0.5 V", "VAF 60 V"],
        (180.0, 10e-3, 1.0), (90.0, 100e-3), (0.72, 10e-3, 1.0), (250e6, 10e-3, 20.0),
        (4.5e-12, 5.0), (10e-12, 0.5), 60.0, 10.0),
    transistor_model(
        "PNP-1A", -3, "PNP中電力トランジスタ(1.5A級)",
        ["hFE 100 at IC -150 mA, VCE -2 V; hFE 40 at IC -1 A",
         "VBE -0.78 V at IC -150 mA", "fT 75 MHz at IC -50 mA, VCE -10 V",
         "Cob 25 pF at VCB -10 V, Cib 90 pF at VEB -0.5 V", "VAF 60 V"],
        (100.0, 150e-3, 2.0), (40.0, 1.0), (0.78, 150e-3, 2.0), (75e6, 50e-3, 10.0),
        (25e-12, 10.0), (90e-12, 0.5), 60.0, 2.0),
]

JFETS = [
    jfet_model(
        "NJF-GP", 1, "Nチャネル接合型FET(汎用)",
        ["IDSS 6 mA at VDS 10 V", "VGS(off) -2.0 V",
         "Ciss 9 pF, Crss 3 pF at VDS 10 V, VGS 0 V", "IGSS 2 pA"],
        6e-3, -2.0, 10.0, 0.005, 9e-12, 3e-12, 2e-12),
    jfet_model(
        "PJF-GP", -1, "Pチャネル接合型FET(汎用)",
        ["IDSS -10 mA at VDS -10 V", "VGS(off) 3.0 V",
         "Ciss 12 pF, Crss 3.5 pF at VDS -10 V, VGS 0 V", "IGSS 2 pA"],
        10e-3, 3.0, 10.0, 0.005, 12e-12, 3.5e-12, 2e-12),
]

MOSFETS = [
    mosfet_model(
        "NMOS-SS", 1, "NチャネルMOSFET(小信号, 60V 200mA級)",
        ["VGS(th) 2.1 V at ID 1 mA", "RDS(on) 1.8 ohm at VGS 10 V, ID 500 mA",
         "Ciss 25 pF, Coss 12 pF, Crss 4 pF at VDS 25 V", "body diode VSD 0.85 V at 300 mA"],
        2.1, 1e-3, 1.8, 10.0, 0.5, 25e-12, 12e-12, 4e-12, 25.0, 0.01, (0.85, 0.3)),
    mosfet_model(
        "PMOS-SS", -1, "PチャネルMOSFET(小信号, -50V -130mA級)",
        ["VGS(th) -1.6 V at ID -1 mA", "RDS(on) 6 ohm at VGS -5 V, ID -100 mA",
         "Ciss 25 pF, Coss 12 pF, Crss 4 pF at VDS -25 V", "body diode VSD 0.9 V at 130 mA"],
        -1.6, 1e-3, 6.0, -5.0, 0.1, 25e-12, 12e-12, 4e-12, 25.0, 0.01, (0.9, 0.13)),
    mosfet_model(
        "NMOS-PWR", 2, "NチャネルパワーMOSFET(100V 30A級)",
        ["VGS(th) 3.0 V at ID 250 uA", "RDS(on) 40 mohm at VGS 10 V, ID 15 A",
         "Ciss 1700 pF, Coss 250 pF, Crss 100 pF at VDS 25 V", "body diode VSD 0.9 V at 15 A"],
        3.0, 250e-6, 0.04, 10.0, 15.0, 1700e-12, 250e-12, 100e-12, 25.0, 0.005, (0.9, 15.0)),
    mosfet_model(
        "PMOS-PWR", -2, "PチャネルパワーMOSFET(-100V -20A級)",
        ["VGS(th) -3.0 V at ID -250 uA", "RDS(on) 120 mohm at VGS -10 V, ID -10 A",
         "Ciss 1300 pF, Coss 300 pF, Crss 120 pF at VDS -25 V", "body diode VSD 1.0 V at 10 A"],
        -3.0, 250e-6, 0.12, -10.0, 10.0, 1300e-12, 300e-12, 120e-12, 25.0, 0.005, (1.0, 10.0)),
]

OPAMPS = [
    opamp_model(
        "AMP-BIP", 0, "バイポーラ入力汎用オペアンプ",
        ["AVO 100 dB, GBW 3 MHz, SR 1 V/us", "VIO 0.5 mV, IIO 5 nA, IIB 25 nA",
         "RIN 5 Mohm, ROUT 75 ohm", "VOM +-13 V at +-15 V supply"],
        1e5, 3e6, 1.0, 0.5e-3, 5e-9, 25e-9, 5e6, 75.0, 13.0, 15.0, 5e6),
    opamp_model(
        "AMP-JFET", 1, "JFET入力汎用オペアンプ",
        ["AVO 106 dB (200 V/mV), GBW 3 MHz, SR 13 V/us", "VIO 3 mV, IIO 5 pA, IIB 30 pA",
         "RIN 1 Tohm, ROUT 100 ohm", "VOM +-13.5 V at +-15 V supply"],
        2e5, 3e6, 13.0, 3e-3, 5e-12, 30e-12, 1e12, 100.0, 13.5, 15.0, 6e6),
    opamp_model(
        "AMP-CMOS", 2, "CMOS入力汎用オペアンプ(レール・ツー・レール出力)",
        ["AVO 120 dB, GBW 1.5 MHz, SR 1.3 V/us", "VIO 0.5 mV, IIO 0.5 pA, IIB 1 pA",
         "RIN 10 Tohm, ROUT 50 ohm", "VOM +-14.95 V at +-15 V supply (light load)"],
        1e6, 1.5e6, 1.3, 0.5e-3, 0.5e-12, 1e-12, 1e13, 50.0, 14.95, 15.0, 3e6),
]

LIBRARIES = [
    ("Diod.lib", "Type", DIODE_PARAMS, DIODES, "ダイオード"),
    ("Led.lib", "Type", FAMILIES[1][1], LEDS, "LED (発光色: 0 赤, 1 黄, 2 緑, 3 青)"),
    ("Zd.lib", "Type", FAMILIES[2][1], ZENERS, "定電圧ダイオード"),
    ("Tr.lib", "NP", TRANSISTOR_PARAMS, TRANSISTORS, "バイポーラトランジスタ"),
    ("JFet.lib", "NP", JFET_PARAMS, JFETS, "接合型FET"),
    ("MFet.lib", "NP", MOSFET_PARAMS, MOSFETS, "MOSFET"),
    ("OpAmp.lib", "MOD", OPAMP_PARAMS, OPAMPS, "オペアンプ"),
]


def library_text(keyword, params, models, title):
    out = ["* 部品ライブラリ: " + title,
           "* One model per \".name\" line: its type row, then one row per parameter",
           "* (name, value, comment). The figures each model was fitted to are typical",
           "* values of common multi-source parts as public datasheets give them.",
           ""]
    for m in models:
        out.append("." + m.name)
        out.append("* " + m.description)
        for i, f in enumerate(m.figures):
            out.append(("* Figures: " if i == 0 else "*          ") + f)
        out.extend("* Model:   " + n for n in m.notes)
        out.append("%s\t%d\t%s" % (keyword, m.word, m.type_comment))
        for (name, _d, _u, comment, _lo, _hi) in params:
            out.append("%s\t%s\t%s" % (name, num(m.values[name]), comment))
        out.append("")
    return out


def default_plb_text():
    out = ["* Parameter lists of the model families. The list names each family's",
           "* library file; then one block per listed file, in list order, with one",
           "* row per double of the family's parameter record: name, default, comment.",
           "* A diode's BV default is the voltage at which 10 mA flows."]
    out += ["." + f for (f, _p) in FAMILIES]
    out.append(".")
    for (f, params) in FAMILIES:
        out.append("." + BLOCK_NAME)
        for (name, default, _u, comment, _lo, _hi) in params:
            out.append("%s\t%s\t%s" % (name, num(default), comment))
    return out


# ---------------------------------------------------------------------------
# Dialog layouts: rows 0-20 of the part-model dialog per category.

LAYOUT_COMMON = {
    6: (-1, -1, 0, ";"),
    7: (196, 4, 1, "部品の選択"),
    8: (196, 20, 1, ";"),
    9: (196, 50, 1, "ﾗｲﾌﾞﾗﾘへ登録,ﾗｲﾌﾞﾗﾘへ登録"),
    10: (306, 50, 1, "ﾗｲﾌﾞﾗﾘから削除,ﾗｲﾌﾞﾗﾘから削除"),
    12: (196, 94, 1, ";"),
    13: (196, 122, 1, "部品番号の選択"),
    14: (196, 138, 1, ";"),
    15: (262, 138, 1, ";"),
    16: (6, 138, 1, "ﾊﾟﾗﾒｰﾀを表示,ﾊﾟﾗﾒｰﾀを隠す"),
    17: (96, 138, 1, "特性ｸﾞﾗﾌを表示,特性ｸﾞﾗﾌを隠す"),
    18: (306, 138, 1, "部品を設定する"),
    19: (140, 300, 1, "OK"),
    20: (280, 300, 1, "Cancel"),
}

LAYOUTS = [
    ("Fet", {
        0: (80, 60, 1, ";"), 1: (-1, -1, 1, ";"),
        2: (5, 168, 1, "Fet"), 3: (480, 0, 1, "FetPrm"), 4: (0, 420, 1, "Fet_g"),
        5: (6, 3, 0, "接合型FET,MOS型FET,MOS型FET(4端子),ｴﾝﾊﾝｽﾒﾝﾄ型,ﾃﾞﾌﾟﾚｯｼｮﾝ型"),
        11: (196, 78, 1, "用途の選択"),
    }),
    ("Diod", {
        0: (80, 60, 1, ";"), 1: (-1, -1, 1, ";"),
        2: (5, 168, 1, "Diod"), 3: (480, 0, 1, "DiodPrm"), 4: (0, 420, 1, "Diod_g"),
        5: (100, 3, 1, "ﾀﾞｲｵｰﾄﾞ,ﾀﾞｲｵｰﾄﾞ,ﾂｪﾅｰﾀﾞｲｵｰﾄﾞ,LED,ﾀﾞｲｵｰﾄﾞ"),
        11: (196, 78, 1, "種類の選択,種類の選択,定格電力の選択,発光色の選択,~"),
    }),
    ("Tr", {
        0: (80, 60, 1, ";"), 1: (-1, -1, 1, ";"),
        2: (5, 168, 1, "Tr"), 3: (480, 0, 1, "TrPrm"), 4: (0, 420, 1, "Tr_g"),
        5: (100, 3, 1, "ﾄﾗﾝｼﾞｽﾀ"),
        11: (196, 78, 1, "種類の選択"),
    }),
    ("OpAmp", {
        0: (80, 60, 1, ";"), 1: (-1, -1, 1, ";"),
        2: (5, 168, 1, "OpAmp"), 3: (480, 0, 1, "OpAmpPrm"), 4: (0, 420, 1, "OpAmp_g"),
        5: (100, 3, 1, "ｵﾍﾟｱﾝﾌﾟ"),
        11: (196, 78, 1, "入力ﾀｲﾌﾟの選択"),
    }),
]

LAYOUT_ROLES = {
    0: "dialog position", 1: "dialog size (-1 keeps)", 2: "in-dialog table: origin, section",
    3: "parameter window: offset, section", 4: "graph window: offset, graph list",
    5: "subject", 6: "(not used)", 7: "static 5001", 8: "model list 5002",
    9: "register 5008", 10: "delete 5009", 11: "sub-type caption 5003",
    12: "sub-type list 5004 (; = the built-in list)", 13: "static 5005",
    14: "part number 5006", 15: "up-down 5007", 16: "parameter window 5010",
    17: "graph window 5011", 18: "apply 5012", 19: "OK", 20: "Cancel",
}


def layouts_text():
    out = ["* Layouts of the part-model dialogs, one section per category. A row is",
           "* its index, x, y, state and text, separated by TABs. State 1 shows a",
           "* control enabled, 2 or more disabled, 0 or less removes it; a text that",
           "* is empty or begins with \";\" means none."]
    for (name, rows) in LAYOUTS:
        out.append("." + name)
        merged = dict(LAYOUT_COMMON)
        merged.update(rows)
        for idx in sorted(merged):
            x, y, state, text = merged[idx]
            out.append("* %d %s" % (idx, LAYOUT_ROLES[idx]))
            out.append("%d\t%d\t%d\t%d\t%s" % (idx, x, y, state, text))
    return out


# ---------------------------------------------------------------------------
# Parameter tables, graph lists and test circuits.

def section(out, name, subject=None, items=None, sizes=None, contents=None, rows=()):
    out.append("." + name)
    if subject:
        out.append("[subject]\t" + subject)
    if items:
        out.append("[items]\t" + "\t".join(items))
    if sizes:
        out.append("[sizes]\t" + "\t".join(str(s) for s in sizes))
    out.append("[contents]" + ("\t" + "\t".join(str(c) for c in contents) if contents else ""))
    for r in rows:
        out.append("\t".join(r))


TABLE_ITEMS = ["項目", "記号", "測定条件", "計算値"]
TABLE_SIZES = [147, 63, 161, 91]
TABLE_CONTENTS = [0, 0, 1, 2]


def table_row(label, name, condition, unit, texts, limits, digits, circuit):
    """One computed row: its conditions (one "#" run per value), one text
    per field and sub-type in `texts`, a limits pair per field."""
    return [label, name, condition, "&&&&&&&" + unit, "2," + ",".join(texts),
            "2," + ",".join(limits), "3,%d,%s" % (digits, circuit)]


def per_subtype(*values_per_subtype):
    """Texts in the table's variant order: for each sub-type, its fields."""
    out = []
    for v in values_per_subtype:
        out.extend(v if isinstance(v, (list, tuple)) else [v])
    return out


def diode_tables(out):
    c = "DiodTst"
    section(out, "Diod", "ダイオードの特性", TABLE_ITEMS, TABLE_SIZES, TABLE_CONTENTS, [
        table_row("順方向電圧1", "VF1", "IF=#######A", "V",
                  per_subtype("10m", "10m", "100m", "1"), ["0", "100"], 4, c),
        table_row("順方向電圧2", "VF2", "IF=#######A", "V",
                  per_subtype("100m", "100m", "1", "10"), ["0", "100"], 4, c),
        table_row("逆方向電流", "IR", "VR=#######V", "A",
                  per_subtype("50", "20", "1k", "1k"), ["0", "10k"], 3, c),
        table_row("降伏電圧", "VR", "IR=#######A", "V",
                  per_subtype("100u", "100u", "10u", "10u"), ["0", "1"], 4, c),
        table_row("端子間容量1", "C1", "VR=#######V", "F",
                  per_subtype("0", "0", "0", "0"), ["0", "10k"], 3, c),
        table_row("端子間容量2", "C2", "VR=#######V", "F",
                  per_subtype("10", "10", "4", "4"), ["0", "10k"], 3, c),
        table_row("逆回復時間", "trr", "IF=####A Irr=####A", "s",
                  per_subtype(("10m", "1m"), ("10m", "1m"), ("100m", "10m"), ("1", "100m")),
                  ["0", "100", "0", "100"], 3, c),
    ])
    section(out, "Zd", "定電圧ダイオードの特性", TABLE_ITEMS, TABLE_SIZES, TABLE_CONTENTS, [
        table_row("ツェナー電圧", "VZ", "IZ=#######A", "V",
                  per_subtype("5m", "5m", "21m", "50m"), ["0", "10"], 4, c),
        table_row("動作抵抗", "RZ", "IZ=####A dI=####A", "Ω",
                  per_subtype(("5m", "1m"), ("5m", "1m"), ("21m", "4m"), ("50m", "10m")),
                  ["0", "10", "0", "10"], 3, c),
        table_row("逆方向電流", "IR", "VR=#######V", "A",
                  per_subtype("2", "6", "9", "18"), ["0", "10k"], 3, c),
        table_row("順方向電圧", "VF1", "IF=#######A", "V",
                  per_subtype("10m", "10m", "200m", "1"), ["0", "100"], 4, c),
        table_row("端子間容量", "C1", "VR=#######V", "F",
                  per_subtype("0", "0", "0", "0"), ["0", "10k"], 3, c),
    ])
    section(out, "Led", "LEDの特性", TABLE_ITEMS, TABLE_SIZES, TABLE_CONTENTS, [
        table_row("順方向電圧1", "VF1", "IF=#######A", "V",
                  per_subtype("20m", "20m", "20m", "20m"), ["0", "10"], 4, c),
        table_row("順方向電圧2", "VF2", "IF=#######A", "V",
                  per_subtype("1m", "1m", "1m", "1m"), ["0", "10"], 4, c),
        table_row("逆方向電流", "IR", "VR=#######V", "A",
                  per_subtype("5", "5", "5", "5"), ["0", "1k"], 3, c),
        table_row("降伏電圧", "VR", "IR=#######A", "V",
                  per_subtype("10u", "10u", "10u", "10u"), ["0", "1"], 4, c),
        table_row("端子間容量", "C1", "VR=#######V", "F",
                  per_subtype("0", "0", "0", "0"), ["0", "1k"], 3, c),
    ])


def transistor_tables(out):
    c = "TrTst"
    hfe = per_subtype(("1", "10m"), ("10", "150m"), ("2", "150m"), ("4", "3"))
    sat = per_subtype(("10m", "1m"), ("150m", "15m"), ("500m", "50m"), ("3", "300m"))
    ft = per_subtype(("20", "10m"), ("20", "20m"), ("10", "50m"), ("10", "500m"))
    for (name, channel) in (("Trn", "NPN"), ("Trp", "PNP")):
        section(out, name, channel + "トランジスタの特性", TABLE_ITEMS, TABLE_SIZES,
                TABLE_CONTENTS, [
                    table_row("コレクタ遮断電流", "Icbo", "VCB=######V", "A",
                              per_subtype("30", "30", "30", "60"), ["0", "1k"], 3, c),
                    table_row("エミッタ遮断電流", "Iebo", "VEB=######V", "A",
                              per_subtype("5", "5", "5", "5"), ["0", "100"], 3, c),
                    table_row("直流電流増幅率", "hFE", "VCE=###V IC=#####A", "",
                              hfe, ["0", "1k", "0", "100"], 4, c),
                    table_row("ベース電圧", "Vbe", "VCE=###V IC=#####A", "V",
                              hfe, ["0", "1k", "0", "100"], 4, c),
                    table_row("ベース飽和電圧", "Vbe(sat)", "IC=####A IB=####A", "V",
                              sat, ["0", "100", "0", "10"], 4, c),
                    table_row("コレクタ飽和電圧", "Vce(sat)", "IC=####A IB=####A", "V",
                              sat, ["0", "100", "0", "10"], 4, c),
                    table_row("出力容量", "Cob", "VCB=######V", "F",
                              per_subtype("5", "10", "10", "10"), ["0", "1k"], 3, c),
                    table_row("トランジション周波数", "fT", "VCE=###V IC=#####A", "Hz",
                              ft, ["0", "1k", "0", "100"], 3, c),
                ])


def fet_tables(out):
    three = lambda *v: per_subtype(*v)
    for (variant, channel) in (("J", "n"), ("J", "p"), ("M", "n"), ("M", "p")):
        c = variant + "FetTst"
        ch = "Nch" if channel == "n" else "Pch"
        caps = [
            table_row("入力容量", "Ciss", "VDS=###V VGS=###V", "F",
                      three(("10", "0"), ("25", "0"), ("10", "0")), ["0", "1k", "0", "100"], 3, c),
            table_row("帰還容量", "Crss", "VDS=###V VGS=###V", "F",
                      three(("10", "0"), ("25", "0"), ("10", "0")), ["0", "1k", "0", "100"], 3, c),
            table_row("出力容量", "Coss", "VDS=###V VGS=###V", "F",
                      three(("10", "0"), ("25", "0"), ("10", "0")), ["0", "1k", "0", "100"], 3, c),
        ]
        if variant == "J":
            rows = [
                table_row("ゲート遮断電流", "Igss", "VGS=#######V", "A",
                          three("20", "20", "20"), ["0", "1k"], 3, c),
                table_row("ゲート遮断電圧", "Vgs(off)", "VDS=###V ID=#####A", "V",
                          three(("10", "10n"), ("10", "10n"), ("10", "10n")),
                          ["0", "1k", "0", "1"], 4, c),
                table_row("ドレイン飽和電流", "Idss", "VDS=###V VGS=###V", "A",
                          three(("10", "0"), ("10", "0"), ("10", "0")),
                          ["0", "1k", "0", "100"], 4, c),
                table_row("順伝達アドミタンス", "|Yfs|", "VDS=###V VGS=###V", "S",
                          three(("10", "0"), ("10", "0"), ("10", "0")),
                          ["0", "1k", "0", "100"], 4, c),
            ] + caps
            subject = "接合型FET(%s)の特性" % ch
        else:
            rows = [
                table_row("しきい値電圧", "Vgs(off)", "VDS=###V ID=#####A", "V",
                          three(("10", "1m"), ("10", "250u"), ("10", "1m")),
                          ["0", "1k", "0", "1k"], 4, c),
                table_row("ドレイン遮断電流", "Idss", "VDS=###V VGS=###V", "A",
                          three(("48", "0"), ("80", "0"), ("48", "0")),
                          ["0", "1k", "0", "100"], 3, c),
                table_row("順伝達アドミタンス", "|Yfs|", "VDS=###V ID=#####A", "S",
                          three(("10", "200m"), ("15", "15"), ("10", "50m")),
                          ["0", "1k", "0", "1k"], 4, c),
                # A MOSFET's gate condition is the source's own value:
                # negative for a P channel.
                table_row("オン抵抗", "Rds(on)", "VGS=###V ID=#####A", "Ω",
                          three(("10", "500m"), ("10", "15"), ("10", "100m"))
                          if channel == "n" else
                          three(("-10", "500m"), ("-10", "15"), ("-10", "100m")),
                          ["0", "100", "0", "1k"] if channel == "n" else
                          ["-100", "0", "0", "1k"], 4, c),
            ] + caps
            subject = "MOSFET(%s)の特性" % ch
        section(out, variant + "Fet" + channel, subject, TABLE_ITEMS, TABLE_SIZES,
                TABLE_CONTENTS, rows)


def opamp_tables(out):
    c = "OpAmpTst"
    same = lambda v: per_subtype(v, v, v)
    section(out, "OpAmp", "オペアンプの特性", TABLE_ITEMS, TABLE_SIZES, TABLE_CONTENTS, [
        table_row("入力オフセット電圧", "VO", "RS=#######Ω", "V", same("50"),
                  ["0", "100M"], 3, c),
        table_row("入力オフセット電流", "IO", "RS=#######Ω", "A", same("1M"),
                  ["1", "100M"], 3, c),
        table_row("入力バイアス電流", "IB", "RS=#######Ω", "A", same("1M"),
                  ["1", "100M"], 3, c),
        table_row("電圧利得", "AVO", "RL=####Ω dVo=###V", "dB",
                  per_subtype(("2k", "20"), ("2k", "20"), ("10k", "20")),
                  ["1", "100M", "0", "100"], 4, c),
        table_row("最大出力電圧", "VOM", "RL=#######Ω", "V", same("10k"),
                  ["1", "100M"], 4, c),
        table_row("スルーレート", "SR", "AV=#######", "V/us", same("1"), ["1", "1k"], 3, c),
        table_row("利得帯域幅積", "GBW", "f=#######Hz", "Hz", same("100k"),
                  ["1", "100M"], 3, c),
    ])


def param_window(out, name, subject, params):
    rows = []
    for k, (pname, default, unit, comment, lo, hi) in enumerate(params):
        rows.append([pname, "##########", unit, comment, str(k),
                     "1,%s,%s,%s" % (num(lo), num(hi), num(default))])
    section(out, name, subject, ["ﾊﾟﾗﾒｰﾀ", "値", "単位", "説明"], [56, 91, 42, 196],
            [0, 3, 0, 0], rows)


def graph_list(out, name, circuit, graphs, plot=(120, 100)):
    """graphs: (title, x axis, y axis, parameter axis, value lists)."""
    rows = []
    for (_title, x, y, p, lists) in graphs:
        rows.append([x, y, p, circuit] + list(lists))
    section(out, name, None, [g[0] for g in graphs], list(plot),
            list(range(len(graphs))), rows)


def graph_lists(out):
    diode = lambda ifvf, cvr: [
        ("IF-VF特性", "10,0,0,0,VF[V]", "30,0,0,0,IF[A]", "10,1,0,0,", ifvf),
        ("C-VR特性", "30,0,0,0,VR[V]", "33,0,0,0,C[F]", "10,1,0,0,", cvr),
        ("IZ-VZ特性", "10,0,0,0,VR[V]", "10,0,0,0,IR[A]", "10,1,0,0,", ()),
    ]
    graph_list(out, "Diod_g", "DiodTst",
               diode(("0,0,1,1,1.2,1.2",), ("0,0,1,1,10,10",)))
    graph_list(out, "Zd_g", "DiodTst", diode((), ()))
    graph_list(out, "Led_g", "DiodTst", diode(("1.5,3.5",), ()))

    graph_list(out, "Tr_g", "TrTst", [
        ("Ic-VceL特性", "10,0,0,0,VCE[V]", "10,0,0,0,IC[A]", "10,5,0,0,IB",
         ("0,0,1,1,2,5", "0,0,1,1,10,100")),
        ("Ic-VceH特性", "10,0,0,0,VCE[V]", "10,0,0,0,IC[A]", "10,5,0,0,IB",
         ("0,0", "0,0,1,1,10,100")),
        ("hFE-Ic特性", "30,0,0,0,IC[A]", "10,0,0,0,hFE", "10,2,1,5,VCE",
         ("0,0,1,1,10,100",)),
        ("Vce(sat)-Ic特性", "30,0,0,0,IC[A]", "30,0,0,0,VCE(sat)[V]", "10,2,10,20,IC/IB",
         ("0,0,1,1,10,100",)),
        ("Ic-Vbe特性", "10,0,0,0,VBE[V]", "30,0,0,0,IC[A]", "10,1,5,5,VCE", ()),
        ("Cob-Vcb特性", "30,0,0,0,VCB[V]", "33,0,0,0,Cob[F]", "10,1,0,0,", ()),
        ("Cib-Veb特性", "30,0,0,0,VEB[V]", "33,0,0,0,Cib[F]", "10,1,0,0,", ()),
        ("fT-Ie特性", "30,0,0,0,IE[A]", "30,0,0,0,fT[Hz]", "10,1,10,10,VCE",
         ("0,0,1,1,10,100",)),
        ("Ic-Ib特性", "10,0,0,0,IB[A]", "10,0,0,0,IC[A]", "10,1,5,5,VCE",
         ("0,0,1,1,10,100",)),
    ])
    fet = [
        ("Id-VdsL特性", "10,0,0,0,VDS[V]", "10,0,0,0,ID[A]", "10,5,0,0,VGS", ()),
        ("Id-VdsH特性", "10,0,0,0,VDS[V]", "10,0,0,0,ID[A]", "10,5,0,0,VGS", ()),
        ("Id-Vgs特性", "10,0,0,0,VGS[V]", "10,0,0,0,ID[A]", "10,1,10,10,VDS", ()),
        ("|Yfs|-Vgs特性", "10,0,0,0,VGS[V]", "10,0,0,0,|Yfs|[S]", "10,1,10,10,VDS", ()),
        ("|Yfs|-Id特性", "30,0,0,0,ID[A]", "30,0,0,0,|Yfs|[S]", "10,1,10,10,VDS", ()),
        ("Crss-Vgd特性", "10,0,0,0,VGD[V]", "13,0,0,0,Crss[F]", "10,1,0,0,", ()),
        ("Ciss-Vgs特性", "10,0,0,0,VGS[V]", "13,0,0,0,Ciss[F]", "10,1,0,0,", ()),
        ("Vds-Vgs特性", "10,0,0,0,VGS[V]", "10,0,0,0,VDS[V]", "10,3,0,0,ID", ()),
        ("Rds(on)-Id特性", "10,0,0,0,ID[A]", "10,0,0,0,RDS(on)[Ω]", "10,3,0,0,VGS", ()),
        ("C-Vds特性", "30,0,0,0,VDS[V]", "33,0,0,0,C[F]", "10,3,0,0,", ()),
    ]
    graph_list(out, "JFet_g", "JFetTst", fet)
    graph_list(out, "MFet_g", "MFetTst", fet)
    graph_list(out, "OpAmp_g", "OpAmpTst", [
        ("Avo-f特性", "30,0,0,0,f[Hz]", "15,0,0,0,Avo[dB]", "10,1,0,0,", ()),
        ("Vom-RL特性", "30,0,0,0,RL[Ω]", "10,0,0,0,Vom[Vp-p]", "10,1,0,0,", ()),
        ("Vom-f特性", "30,0,0,0,f[Hz]", "10,0,0,0,Vom[Vp-p]", "10,1,0,0,", ()),
        ("Ib-Vi特性", "10,0,0,0,Vi[V]", "10,0,0,0,Ib[A]", "10,1,0,0,", ()),
        ("Vom-Vcc特性", "10,0,0,0,Vcc[V]", "10,0,0,0,Vom[V]", "10,2,0,0,", ()),
        ("Vo-t特性", "10,0,0,0,t[s]", "10,0,0,0,Vo[V]", "10,1,0,0,", ()),
    ])


# Test circuits: one netlist line per row (name, nodes, integer parameter,
# value; a resistor's value in ohms, which the engine turns into a
# conductance). An AC measurement drives node 1, the input source's node. A
# capacitor of value 0 takes the junction capacitance the device before it
# leaves (as the netlist builder writes a part's), and a FET's auxiliary
# elements follow it in the order its pin swap expects: drain-side junction
# and capacitance, source-side ones, then the drain and source resistors.
TEST_CIRCUITS = [
    ("DiodTst", [
        "dd1 2 3 0 0.1",         # the diode: anode side 2, cathode side 3
        "ev2 1 0 0 0",           # main source at the anode terminal 1
        "rr3a 1 2 0 1",          # series resistance (its value, ohms, set per model)
        "cc2a 2 3 0 0",          # the diode's junction capacitance
        # A minimum conductance at the anode, as a circuit simulator keeps
        # across a junction: a model of tiny IS driven by a current would
        # otherwise leave the node without a path at the first iterate.
        "rrg 2 0 0 1e12",
        "rr2 3 0 0 10",          # the recovery current is read across it
        # The recovery drive reaches the terminal through a capacitor that
        # passes its step and leaves the terminal unloaded at DC; with R1
        # well above R2 the reverse current starts near the forward one.
        "rr1 4 5 0 330",
        "cc1 5 1 0 1e-3",
        "ev1 4 0 0 0",
    ]),
    ("TrTst", [
        "qn1 2 4 5 0 100",       # base 2, collector 4, emitter 5
        "ev1 1 0 0 0",           # base source at 1
        "ev2 3 0 0 5",           # collector source at 3
        "rr1b 1 2 0 1",          # base resistance
        "rr2c 4 3 0 1",          # collector resistance
        "rr3e 5 0 0 1",          # emitter resistance
        "cc3c 3 2 0 0",          # base-collector capacitance
        "cc2e 2 5 0 0",          # base-emitter capacitance
        "rr4l 0 6 0 1e-6",       # fT: put between the collector and its source
        "cc1b 1 0 0 1e-15",
    ]),
    ("JFetTst", [
        "fjn31 2 4 5 0 0.004",   # gate 2, drain 4, source 5
        "dd1d 2 4 0 0.1",        # gate-drain junction
        "cc1a 2 4 0 0",
        "dd2s 2 5 0 0.1",        # gate-source junction
        "cc2a 2 5 0 0",
        "rr1d 3 4 0 1",          # drain resistance from the drain source
        "rr2s 5 0 0 1",          # source resistance to ground
        "ev1 1 0 0 0",           # gate source at 1
        "ev2 3 0 0 10",          # drain source at 3
        "rr3g 1 2 0 0.001",
        "ev3 6 0 0 0",
        "cc3a 6 0 0 1e-15",
    ]),
    ("MFetTst", [
        "fmn41 2 4 5 6 0 0.006",  # gate 2, drain 4, source 5, body 6
        "cc1a 2 4 0 0",          # gate-drain capacitance
        "cc2a 2 5 0 0",          # gate-source capacitance
        "dd3d 7 4 0 0.1",        # body-drain diode
        "cc4a 7 4 0 0",
        "dd4s 8 5 0 0.1",        # body-source diode
        "cc5a 8 5 0 0",
        "rr1d 3 4 0 1",
        "rr2s 5 0 0 1",
        "ev1 1 0 0 0",
        "ev2 3 0 0 10",
        "ev3 6 0 0 0",           # the body on ground
        "rr3g 1 2 0 1",
        "rr4bd 6 7 0 1",
        "rr5bs 6 8 0 1",
        "cc3a 2 6 0 0",          # gate-body capacitance
    ]),
    ("OpAmpTst", [
        "aa1 2 3 5 7 8 0 100000",  # inputs 2 (-) and 3 (+), output 5, supplies 7, 8
        "dd1m 2 4 0 0.001",      # input junctions to the junction node 4
        "dd2p 3 4 0 0.001",
        "rr5i 2 3 0 1e6",        # input resistance
        "rr6o 6 5 0 100",        # output resistance to the output 6
        # Ground to the minus input and the source to the plus input; the
        # rows set their own source resistances, and the rest keep these low
        # against the input network the small-signal model gives the inputs.
        "rr1 0 2 0 1",
        "rr2 1 3 0 1",
        "rr3 6 0 0 2000",        # load
        "rr4 6 2 0 10000",       # feedback
        "cc1 6 0 0 1e-15",
        "ev1 1 0 0 0",           # input source at 1
        "ev2 9 0 0 0",
        "ev3 7 0 0 15",          # positive supply
        "ev4 0 8 0 15",          # negative supply
    ]),
]


def param_tables_text():
    out = ["* Parameter tables of the part-model dialogs, their characteristic-graph",
           "* lists and test circuits. In a table cell a run of # is an edit field and",
           "* a run of & a computed field; the cells after the displayed ones hold the",
           "* variant texts, the limits and the computation of each row."]
    out.append("*")
    out.append("* In-dialog tables")
    diode_tables(out)
    transistor_tables(out)
    fet_tables(out)
    opamp_tables(out)
    out.append("*")
    out.append("* Parameter windows")
    param_window(out, "DiodPrm", "ダイオードのパラメータ", DIODE_PARAMS)
    param_window(out, "TrPrm", "トランジスタのパラメータ", TRANSISTOR_PARAMS)
    param_window(out, "JFetPrm", "接合型FETのパラメータ", JFET_PARAMS)
    param_window(out, "MFetPrm", "MOSFETのパラメータ", MOSFET_PARAMS)
    param_window(out, "OpAmpPrm", "オペアンプのパラメータ", OPAMP_PARAMS)
    out.append("*")
    out.append("* Characteristic-graph lists")
    graph_lists(out)
    out.append("*")
    out.append("* Test circuits")
    for (name, lines) in TEST_CIRCUITS:
        section(out, name, rows=[[line] for line in lines])
    return out


# ---------------------------------------------------------------------------

def encode(lines):
    return ("\r\n".join(lines) + "\r\n").encode("cp932")


def outputs():
    files = {
        os.path.join(DATA, "VeZid", "PtsDlDef.txt"): encode(layouts_text()),
        os.path.join(DATA, "VeZid", "PtsPrDef.txt"): encode(param_tables_text()),
        os.path.join(DATA, "default.plb"): encode(default_plb_text()),
    }
    for (file, keyword, params, models, title) in LIBRARIES:
        files[os.path.join(DATA, "Library", file)] = encode(
            library_text(keyword, params, models, title))
    return files


def main(argv):
    check = "--check" in argv
    stale = []
    for path, data in sorted(outputs().items()):
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == data:
            continue
        if check:
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print("wrote", os.path.relpath(path, ROOT))
    if stale:
        print("stale:", ", ".join(os.path.relpath(p, ROOT) for p in stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
