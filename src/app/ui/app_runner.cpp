#include "app/ui/app_runner.h"

#include <QStatusBar>
#include <QTimer>
#include <string>
#include <vector>

#include "analyser/ui/frq_win.h"
#include "app/app_folders.h"
#include "app/companion_binding.h"
#include "app/companion_circuit_files.h"
#include "app/generator_line_tables.h"
#include "app/parts_library_folders.h"
#include "app/shell_instrument_numbers.h"
#include "app/ui/cir_dec_frame.h"
#include "app/ui/circuit_win_printable.h"
#include "app/ui/context_help_filter.h"
#include "app/ui/frame_reader_host.h"
#include "app/ui/instrument_save_records.h"
#include "app/ui/page_navigation.h"
#include "app/ui/part_dialog_registration.h"
#include "app/ui/qt_frame_metrics.h"
#include "app/ui/qt_printer.h"
#include "app/ui/shell_frq_environment.h"
#include "app/ui/shell_scope_environment.h"
#include "app/zolvery_app.h"
#include "board/ui/calvoretic.h"
#include "common/standard_messages.h"
#include "courseware/ui/courseware_sheet.h"
#include "platform/folders.h"
#include "platform/open_document.h"
#include "platform/paths.h"
#include "platform/ui/qt_document_launcher.h"
#include "platform/ui/qt_file_chooser.h"
#include "platform/ui/qt_message_box.h"
#include "platform/ui/qt_translations.h"
#include "schematic/ui/circuit_win.h"
#include "schematic/ui/circuit_win_pages.h"
#include "scope/ui/trn_win.h"
#include "sources/sound.h"
#include "sources/ui/dg_tester.h"

namespace zb {

int RunZolvemberanth(QApplication& application, int argc, char** argv) {
  platform::InstallQtJapaneseTranslations(application);
  platform::InstallQtMessageBoxHandler();
  platform::InstallQtFileChooser();
  platform::InstallQtDocumentLauncher();
  // The frame's close decides when the program ends, not the last window.
  application.setQuitOnLastWindowClosed(false);
  // A quit asked for during start-up takes effect once the loop runs.
  SetQuitHook(
      [](int code) { QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(code); }); });

  QtWindowMetrics metrics;
  // The eight generators' lines belong to the application; the schematic
  // window, the reader and the save all work on these.
  GeneratorLines generator_lines;
  // The sound-file window outlives the schematic window: generators play
  // their signal files from it, the lines close its slots when reset.
  TSound sound;
  ModelGeneratorLineTables generator_tables(generator_lines, &sound);
  auto* schematic = new TCircuitWin;
  schematic->SetSourceLines(&generator_lines);
  schematic->SetSignalFiles(&sound);
  // The hidden board link, a child the schematic window deletes with itself.
  new Calvoretic(*schematic, platform::ProgramFolder());
  TCirDecFrame frame(schematic, metrics);
  schematic->SetStatusSink([&frame](const QString& text) { frame.statusBar()->showMessage(text); });
  TCircuitWin::EditServices edit_services;
  edit_services.tool_cursor = [&frame](int tool) { return frame.GetToolCursor(tool); };
  edit_services.show_frame = [&frame](bool show) { frame.setVisible(show); };
  schematic->SetEditServices(std::move(edit_services));

  CompanionBinding companion;
  // The instrument windows themselves come with their own makers.
  ShellInstrumentNumbers instrument_numbers(companion);
  schematic->SetInstrumentNumbers(&instrument_numbers);
  QtFrameMetrics frame_metrics(frame, *schematic, metrics);
  // The instruments' stored positions follow the frame, in the saves and at
  // the next start.
  InstrumentPositions instrument_positions(frame_metrics);
  schematic->SetInstrumentPositions(&instrument_positions);
  TZolveryApp* app_object = nullptr;
  ShellScopeEnvironment scope_environment(metrics, instrument_numbers, [&app_object] {
    return app_object ? &app_object->Settings() : nullptr;
  });
  scope_environment.SetSound(&sound);
  scope_environment.SetFrameMinimized([&frame] { return frame.isMinimized(); });
  InstrumentWindowFactory instrument_windows;
  instrument_windows.Oscilloscope = [&scope_environment](InstrumentOwner& owner,
                                                         const QString& caption,
                                                         int number) -> TBaseZolveryWindow* {
    return new TTrnWin(owner, caption, number, scope_environment);
  };
  instrument_windows.Tester = TesterWindowMaker();
  ShellFrqEnvironment frq_environment(metrics, instrument_numbers, [&app_object] {
    return app_object ? &app_object->Settings() : nullptr;
  });
  frq_environment.SetFrameMinimized([&frame] { return frame.isMinimized(); });
  frq_environment.SetFileContext([&frame, &app_object] {
    FrqFileContext context;
    context.MainCaption = frame.windowTitle().toStdString();
    if (app_object) context.DocumentFolder = app_object->Folders().document;
    return context;
  });
  instrument_windows.Analyzer = MakeFrqWindowMaker(frq_environment);
  schematic->SetInstrumentFactory(std::move(instrument_windows));
  FrameReaderHost reader_host(*schematic, frame, metrics, &frame_metrics);
  // The courseware's sheet objects; their stored paths are relative to the
  // folder of the circuit file, known once the application exists.
  CoursewareContext courseware_context;
  courseware_context.base_folder = [&app_object] {
    return app_object ? platform::NativeToStored(app_object->circuit_folder.string())
                      : std::string();
  };
  courseware_context.state_circuit_folder = [&app_object](std::string_view file) {
    return app_object ? platform::NativeToStored(
                            app_object->StateFileCircuitFolder(std::string(file)).string())
                      : std::string();
  };
  CoursewareSheet sheet_objects(*schematic, std::move(courseware_context));
  sheet_objects.Install();
  StoredInstrumentRecords instrument_records;
  CircuitFileState file_state;
  CircuitFileReader reader(schematic->Model(), instrument_records, file_state, reader_host,
                           sheet_objects);
  schematic->SetFileState(&file_state);
  schematic->UndoPorts().SetInstrumentRecords(&instrument_records);
  CompanionCircuitFiles files(
      companion, frame, [schematic] { return &schematic->Model(); }, &reader, &file_state,
      &generator_lines);

  AppPorts ports;
  ports.windows = &frame;
  ports.metrics = &metrics;
  ports.companion = &companion;
  ports.files = &files;
  ports.generators = &generator_tables;
  // The printer object: the default printer, else Qt's PDF output.
  QtPrinter printer;
  ports.printer = &printer;
  // Recordings keep their samples in the user folder, known once the
  // application has computed its folders.
  ports.create_sound_window = [&sound, &app_object] {
    if (app_object) sound.SetUserFolder(app_object->Folders().user);
  };

  std::vector<std::string> args(argv, argv + argc);
  PlatformShellFolders shell;
  TZolveryApp app(std::move(args), platform::ProgramFolder(), shell, ports);
  app_object = &app;
  scope_environment.SetFolders(&app.Folders());
  scope_environment.SetTitle([&app] { return app.title; });
  sheet_objects.SetAnswerFolder(app.Folders().program_vezid);
  sheet_objects.SetPlaceholder(QImage(
      QString::fromStdString((app.Folders().program_data / "bitmaps" / "5050.png").string())));
  reader_host.SetDocumentFolder(app.Folders().document);
  reader_host.SetResetCircuit([&app] { app.ResetCircuit(); });
  files.SetUntitledFlag(&app.is_new_file);
  files.SetFrameMetrics([&reader_host] { return reader_host.Metrics(); });
  files.SetViewSource([schematic] {
    return SchematicView{schematic->ZoomValue(), schematic->StandardZoom,
                         schematic->GetScrollOrigin(false)};
  });
  files.SetBackgroundSource([schematic] { return schematic->GetBackColor(false); });
  files.SetTimeStepSource([schematic] { return schematic->CirAnalysis().TimeStep; });
  files.SetRecordFiller([schematic, &instrument_records, &instrument_positions,
                         &sheet_objects](CircuitSaveRecord& record) {
    FillInstrumentRecords(record, *schematic, instrument_records, &instrument_positions);
    sheet_objects.FillSave(record.Tables(), &record.LeftOutPaths());
  });
  files.SetSignalFiles(&sound, app.Folders().document);
  schematic->SetCommandLineHooks({[&app] { return app.pending_open_action; },
                                  [&app](int value) { app.pending_open_action = value; },
                                  [&app] { app.OpenCommandLineFile(); }});
  TCircuitWin::NetlistExportContext netlist_export;
  netlist_export.document_folder = app.Folders().document;
  netlist_export.caption = [&app] { return app.title; };
  netlist_export.circuit_folder = [&app] { return app.circuit_folder; };
  netlist_export.open_text_file = [](const std::filesystem::path& file) {
    return platform::OpenDocument(file.string()) == platform::OpenDocumentResult::kOpened;
  };
  schematic->SetNetlistExport(std::move(netlist_export));
  // Courseware page buttons open pages as File Open does, relative to the
  // user folder, walk the page history and end the program as File Exit.
  schematic->Pages().SetNavigation(PageNavigation(app, frame));
  frame.SetApp(&app);
  CircuitWinPrintable printable(*schematic);
  printer.Connect(&app, &printable, &frame);
  ContextHelpFilter context_help(app.Help());
  application.installEventFilter(&context_help);
  frame.SetCommandGate([&context_help](int) { return context_help.SwallowCommand(); });
  frame.SetMenuGate([&context_help] { return context_help.MenuInit(); });
  reader_host.SetBars(&app.Bars());
  files.SetBarLayout([&app] {
    BarLayoutRecord bars;
    app.FillBarLayoutRecord(bars.layout_code, bars.tool_bar, bars.parts_bar);
    return bars;
  });
  schematic->SetSymbolFolder(app.Folders().program_data);
  // The copy buffers of copied and deleted sets lie in the user's own folder.
  schematic->SetUserFolder(app.Folders().user);
  RegisterSourceDialogs(
      *schematic, {&generator_lines, &sound, &app.signal_file_folder, app.Folders().document});
  schematic->SetPartsLibraryFolders(PartsLibraryFoldersOf(app.Folders()));
  RegisterFilterDesigner(*schematic, {&app.frq_data_folder, app.Folders().document});
  RegisterPartConstantDialogs(*schematic);
  frame.ColorsChanged();
  app.InitInstance();
  const int result = application.exec();
  application.removeEventFilter(&context_help);
  SetQuitHook(nullptr);
  return result;
}

}  // namespace zb
